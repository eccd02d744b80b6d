#pragma once

#include "share/workflows/workflow_base.h"
#include "support/sync_service.h"

#include <memory>

struct Output
{
    bool ok = false;
    QJsonObject json;

    // For example at("out/link/link_url").
    QJsonValue at(const QString &path) const;
    // What the output asks of the window, such as "failed Page_Error" or "waiting".
    QString summary() const;
};

QStringList summaries(const QList<Output> &outputs);

// A workflow in the hands of a window that only takes notes.
class RunningWorkFlow
{
public:
    RunningWorkFlow(ShareEnum::PageWorkFlow kind, const QJsonObject &params);

    // The summaries of all outputs, once there are that many.
    QStringList waitFor(int count);

    QList<Output> outputs;
    QList<QJsonObject> reports;
    std::unique_ptr<KNuvShareWorkFlowBase> workflow;
};

// The parameters of a window that shows the cloud file 42, "plan.docx", and then these.
QJsonObject fileParams(const QByteArray &moreJson = "{}");

// Both must come before the first workflow.
void leaveSyncAssistMode();
// The real name is then checked with the service.
void removePhoneNumber();
