#include "share/procedures/get_collaborators_online_count.h"

#include "share/procedures/share_requests.h"
#include "zephclient/service_call.h"

#include <QJsonArray>

KNuvShareGeCollaboratorsOnlineCount::KNuvShareGeCollaboratorsOnlineCount(QObject *parent)
    : KNuvShareProcedureBase("GetCollaboratorsOnlineCount", parent)
{
}

bool KNuvShareGeCollaboratorsOnlineCount::checkParam()
{
    m_fileId = textParam("fileId");
    m_provideWebData = needProvideWebData(m_params);
    return require(!m_fileId.isEmpty(), "param error");
}

void KNuvShareGeCollaboratorsOnlineCount::doProcedure()
{
    KNuvShare::requestOnlineCount(m_fileId, this);
}

void KNuvShareGeCollaboratorsOnlineCount::slot_getCollaboratorsOnlineCount(
    bool ok, const QString &, const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    const QJsonObject &response = reply.response();
    const bool success = isCode(reply.resultCode(), "ok");
    if (m_provideWebData)
        m_out["provideToWebData"] =
            QJsonObject{{"collaborator", success ? response : QJsonValue()}};

    if (success) {
        m_out["collabOnlineCount"] = reply.value("collabOnlineCount").toInt();
        m_out["ignoreCollaboratorSwitch"] = !reply.contains("ignoreCollaboratorSwitch")
            || reply.value("ignoreCollaboratorSwitch").toInt() == 1;
        m_out["userCount"] = response["data"]["users"].toArray().size();
    } else {
        handleServerResult(response, tr("getCollaboratorsOnlineCount failed"));
    }
    finishProcedure(success, m_out);
}
