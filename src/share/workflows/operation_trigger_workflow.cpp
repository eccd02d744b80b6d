/*
 * Serves three page actions, chosen by the action parameter. Copying fetches the metadata first
 * and ends in copyShareLink, which fills the clipboard and emits a toast; the other two are handed
 * to a forwarded step. The action is kept in m_pageAction so that the slot can tell what the
 * finished step was for. For another action no step is started.
 */
#include "share/workflows/operation_trigger_workflow.h"

#include "core/isolated_text.h"
#include "share/common/toast_data.h"
#include "share/workflows/workflow_output.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace WorkFlowOutput;
using KNuvShare::toastData;
using WorkFlow = KNuvShareOperationTriggerWorkFlow;

WorkFlow::KNuvShareOperationTriggerWorkFlow(QObject *parent)
    : KNuvShareWorkFlowBase(ShareEnum::OperationTrigger, parent)
{
}

void WorkFlow::doWorkFlow()
{
    m_pageAction = KNuvShare::stringToEnum<ShareEnum::PageAction>(textParam("action"));
    switch (m_pageAction) {
    case ShareEnum::Action_CopyLink:
        return startStep(ShareEnum::GetMetaData, &WorkFlow::slot_getMetaDataFinished);
    case ShareEnum::Action_SelectPermisson:
        m_params["pageRequest"] = true;
        return startForwardedStep(ShareEnum::FetchSharePermissions);
    case ShareEnum::Action_SendFile:
        return startForwardedStep(ShareEnum::SendFile);
    default:
        break;
    }
}

void WorkFlow::slot_getMetaDataFinished(bool ok, const QString &result)
{
    takeResult(result);
    if (!ok)
        emit sig_dataChanged(false, m_out);
    else if (m_pageAction == ShareEnum::Action_CopyLink)
        copyShareLink();
}

void KNuvShareOperationTriggerWorkFlow::copyShareLink()
{
    // The link and its state are read from the trigger data in m_params; this class emits the
    // fetched m_out only when the metadata step fails.
    const QJsonObject data = m_params.value("data").toObject();
    const bool isExpired = data["expired"].toBool();
    QJsonObject toast;
    if (isExpired) {
        toast = toastData(ToastType::Error, tr("The document sharing link has expired."));
        toast["trigger"] = QJsonObject{{"action", data["action"]}, {"data", data}};
    } else {
        const QString name = data["fname"].toString();
        const QString link = data["linkUrl"].toString();
        // Without a name or a link the clipboard keeps its content and no signal is emitted.
        if (name.isEmpty() || link.isEmpty())
            return;
        // For the name Plan.docx the first line is the translated prefix followed by Plan.docx,
        // and the second line is the link alone.
        QGuiApplication::clipboard()->setText(tr("[TarVik docs] ") + name + '\n' + link);
        toast =
            toastData(ToastType::Success,
                      tr("copy successful, %1")
                          .arg(KCloudModuleUtil::isolated(data["PermissonActionText"].toString())));
    }
    // An expired link counts as a failure both in the signal and in the served action.
    emit sig_dataChanged(
        !isExpired,
        servedAction(ShareEnum::Action_CopyLink, !isExpired, m_params, {{"toast", toast}}));
}
