#pragma once

#include <knuvcloudmodule/widget_types.h>

// What the start page asks for when the user shares the cloud file `fileId`.
KNuvCloudWidgetsGlobalDef::ShowWidgetArg shareDialogRequest(const QString &fileId);
