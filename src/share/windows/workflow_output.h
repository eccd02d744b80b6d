#pragma once

#include <QJsonObject>

class ShareWindowCore;

// Does what a workflow's output asks of its window; docs/share-workflows.md describes the output.
void handleWorkFlowOutput(ShareWindowCore &window, bool ok, const QJsonObject &output);
