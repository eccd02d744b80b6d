#pragma once

#include "share/common/share_enum.h"

#include <QJsonObject>

#include <optional>

class ShareWindowCore;

// Does what a workflow's output asks of its window; docs/share-workflows.md describes the output.
// `from` is the workflow that gave it, and empty for an output of the window's own jobs.
void handleWorkFlowOutput(ShareWindowCore &window, bool ok, const QJsonObject &output,
                          std::optional<ShareEnum::PageWorkFlow> from);
