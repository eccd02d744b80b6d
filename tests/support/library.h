#pragma once

#include <knuvcloudmodule/widgets_proxy.h>

// Loads the built library into this process and enters it as the suite does. A program that uses
// this depends on the target nuvhost or knuvcloudmodule.
std::unique_ptr<KNuvCloudWidgetsProxyBase> createProxyFromLibrary(const QString &callerType = {});
