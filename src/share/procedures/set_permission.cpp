/*
 * Checks a requested change to a share link and sends it to the service by one of two routes. The
 * reply to setupLinkPermissionV5 holds the new share information and ends the procedure. The reply
 * to closeLinkV5 only confirms, so the information is requested separately and
 * slot_getShareInfoByIdV5 ends the procedure. Slots are passed by name as text, so renaming one
 * means changing its string too.
 */
#include "share/procedures/set_permission.h"

#include "share/procedures/share_requests.h"
#include "zephclient/service_call.h"

KNuvShareSetPermission::KNuvShareSetPermission(QObject *parent)
    : KNuvShareProcedureBase("SetPermission", parent)
{
}

bool KNuvShareSetPermission::checkParam()
{
    const QJsonObject data = m_params.value("data").toObject();
    m_fileId = textParam("fileId");
    m_linkId = textParam("linkId");
    m_range = data["range"].toString();
    m_permission = data["permission"].toString();
    m_status = data["status"].toString();
    m_period = m_status == "close" ? "-1" : "0";
    // A period that is present replaces the default even when it is empty, as it is not among the
    // required values.
    if (data.contains("period"))
        m_period = data["period"].toString();

    const QStringList required = {m_fileId, m_linkId, m_range, m_permission, m_status};
    // In Qt a null string equals an empty one, so this finds missing and empty values alike. An id
    // sent as a JSON number also reads as empty and is refused.
    return require(!required.contains(QString()),
                   "param error, linkId or range or permission empty");
}

void KNuvShareSetPermission::doProcedure()
{
    // An exact comparison: "Close" would take the other route.
    if (m_status != "close")
        return setupLinkPermissionV5();
    callServiceOrFail("closeLinkV5", {{"fileId", m_fileId}, {"clink", "true"}}, this,
                      "slot_closeLinkV5");
}

void KNuvShareSetPermission::setupLinkPermissionV5()
{
    const ServiceArguments arguments = {
        {"linkId", m_linkId}, {"range", m_range},   {"permission", m_permission},
        {"period", m_period}, {"status", m_status},
    };
    callServiceOrFail("setupLinkPermissionV5", arguments, this, "slot_setupLinkPermissionV5");
}

void KNuvShareSetPermission::slot_setupLinkPermissionV5(bool ok, const QString &,
                                                        const ZephIpcResult &result)
{
    finishWithShareInfo({ok, result}, "setupLinkPermissionV5");
}

void KNuvShareSetPermission::slot_closeLinkV5(bool ok, const QString &, const ZephIpcResult &result)
{
    // An empty response object is enough here, because the reply is not the result. On false the
    // procedure has already finished, so nothing may follow.
    if (requireResponse({ok, result}, "closeLinkV5"))
        KNuvShare::requestShareInfo(m_fileId, this);
}

void KNuvShareSetPermission::slot_getShareInfoByIdV5(bool ok, const QString &,
                                                     const ZephIpcResult &result)
{
    finishWithShareInfo({ok, result}, "getShareInfoByIdV5");
}
