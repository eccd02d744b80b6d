#include "share/procedures/fetch_share_permissions.h"

#include "share/procedures/share_requests.h"
#include "zephclient/service_call.h"

#include <QJsonArray>

KNuvShareFetchSharePermissions::KNuvShareFetchSharePermissions(QObject *parent)
    : KNuvShareProcedureBase("FetchSharePermissions", parent)
{
}

bool KNuvShareFetchSharePermissions::checkParam()
{
    m_groupId = textParam("groupId");
    m_isCompanyFile = textParam("corpId").toLongLong() > 0;
    m_secureFile = m_params.value("secureFile").toBool();
    return require(!m_groupId.isEmpty() && !textParam("fileId").isEmpty(),
                   "param error, groupId or fileId empty");
}

void KNuvShareFetchSharePermissions::doProcedure()
{
    if (m_isCompanyFile)
        KNuvShare::requestCompanyRanges(m_groupId, this);
    else
        buildPermissionList();
}

void KNuvShareFetchSharePermissions::slot_getCompanyPermissionRanges(bool ok, const QString &,
                                                                     const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    if (!requireResponse(reply, "getCompanyPermissionRanges"))
        return;
    m_companyRange = reply.response()["range"]["value"].toString();
    buildPermissionList();
}

void KNuvShareFetchSharePermissions::buildPermissionList()
{
    const bool editable = isEditableFile();
    const bool anyoneAllowed = !m_isCompanyFile || isCode(m_companyRange, "anyone");
    const bool companyAllowed = anyoneAllowed || isCode(m_companyRange, "company");

    QJsonArray list;
    const auto add = [&](const QString &range, const QString &permission, const QString &status,
                         bool enable, const QString &text) {
        QJsonObject choice = {{"range", range},
                              {"permission", permission},
                              {"status", status},
                              {"enable", enable},
                              {"text", text}};
        if (m_isCompanyFile) {
            choice["describe"] = permission == "read" && status == "open"
                ? tr("read,copy content,print")
                : tr("read,copy content,print,download");
        }
        list.append(choice);
    };
    const auto addOpenLinks = [&](const QString &range, bool allowed, const QString &readText,
                                  const QString &writeText) {
        add(range, "read", "open", allowed && !m_secureFile, readText);
        if (editable)
            add(range, "write", "open", allowed && !m_secureFile, writeText);
    };

    addOpenLinks("anyone", anyoneAllowed, tr("anyone can read"), tr("anyone can write"));
    if (m_isCompanyFile) {
        addOpenLinks("company", companyAllowed, tr("company member can read"),
                     tr("company member can write"));
    }
    if (editable)
        add("anyone", "write", "close", true, tr("Only designated people can access"));
    else
        add("anyone", "read", "close", true, tr("Only designated people can read"));

    const QJsonValue visible = m_params.value("pageRequest");
    m_out["permissions"] = QJsonObject{{"visible", visible.isUndefined() ? QJsonValue() : visible},
                                       {"state", "ok"},
                                       {"count", list.size()},
                                       {"list", list}};
    m_out["secureFile"] = m_secureFile;
    finishProcedure(true, m_out);
}
