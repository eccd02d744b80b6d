#include "workflows/running_workflow.h"

#include "share/workflows/workflow_factory.h"
#include "share/workflows/workflow_output.h"

QJsonValue Output::at(const QString &path) const
{
    QJsonValue value = json;
    for (const QString &key : path.split('/'))
        value = value.toObject().value(key);
    return value;
}

QString Output::summary() const
{
    QStringList words{ok ? "" : "failed", at("page").toString(), at("out/nextAction").toString(),
                      at("nextWorkFlow").toString()};
    if (const QJsonValue waiting = at("out/shareButton/weaknetState"); waiting.isBool())
        words += waiting.toBool() ? "waiting" : "ready";
    if (at("out/toast").isObject())
        words += "toast";
    words.removeAll("");
    return words.join(' ');
}

QStringList summaries(const QList<Output> &outputs)
{
    QStringList texts;
    for (const Output &output : outputs)
        texts += output.summary();
    return texts;
}

RunningWorkFlow::RunningWorkFlow(ShareEnum::PageWorkFlow kind, const QJsonObject &params)
    : workflow(KNuvShare::createWorkFlow(kind, nullptr))
{
    QObject::connect(workflow.get(), &KNuvShareWorkFlowBase::sig_dataChanged, workflow.get(),
                     [this](bool ok, const QJsonObject &data) {
                         outputs += Output{ok, data};
                     });
    QObject::connect(
        workflow.get(), &KNuvShareWorkFlowBase::sig_dcInfoReport, workflow.get(),
        [this](const QString &type, const QString &action, const QString &, QJsonObject extra) {
            WorkFlowOutput::insertAll(extra, {{"type", type}, {"action", action}});
            reports += extra;
        });
    workflow->run(params);
}

QStringList RunningWorkFlow::waitFor(int count)
{
    if (!waitUntil([&] { return outputs.size() >= count; }))
        throw std::runtime_error("Only got: " + summaries(outputs).join(", ").toStdString());
    return summaries(outputs);
}

QJsonObject fileParams(const QByteArray &moreJson)
{
    QJsonObject params{{"fileId", "42"}, {"groupId", "20"}, {"fileName", "plan.docx"}};
    WorkFlowOutput::insertAll(params, json(moreJson));
    return params;
}

void leaveSyncAssistMode()
{
    configureHost("productSwitches/isSupportShareAndCooperation", false);
    configureHost("productSwitches/isSupportShareAndCooperationV2", false);
}

void removePhoneNumber()
{
    configureHost("account/phoneNumber", "");
}
