#include "share/procedures/fetch_collaborators.h"

#include "zephclient/service_call.h"

#include <QJsonArray>

namespace {

constexpr int thumbnailSize = 48;

} // namespace

KNuvShareFetchCollaborators::KNuvShareFetchCollaborators(QObject *parent)
    : KNuvShareProcedureBase("FetchCollaborators", parent)
{
}

bool KNuvShareFetchCollaborators::checkParam()
{
    m_linkId = textParam("linkId");
    return require(!m_linkId.isEmpty(), "param error, linkId is empty");
}

void KNuvShareFetchCollaborators::doProcedure()
{
    callServiceOrFail("getCollaborators", {{"linkId", m_linkId}}, this, "slot_getCollaborators");
}

void KNuvShareFetchCollaborators::slot_getCollaborators(bool ok, const QString &,
                                                        const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    if (!reply.readable()) {
        setError(ok ? "getCollaborators fail rpc" : "getCollaborators fail ipc");
        return finishProcedure(false, m_out);
    }

    QJsonArray list;
    QMap<QString, QString> missingAvatars;
    const QJsonArray people = reply.response()["collaborators"].toArray();
    for (const QJsonValue &person : people) {
        const QString id = QString::number(person["id"].toVariant().toLongLong());
        const QString icon = KZephUtil::instance()->getUserThumbnailPath(id, thumbnailSize);
        if (icon.isEmpty()) {
            missingAvatars[id] = person["avatar"].toString();
        } else {
            QJsonObject entry = person.toObject();
            entry["icon"] = icon;
            list.append(entry);
        }
    }
    if (!list.isEmpty())
        m_out["collaborators"] = QJsonObject{{"count", list.size()}, {"list", list}};
    fetchUserThumbnails(missingAvatars);
    finishProcedure(true, m_out);
}

void KNuvShareFetchCollaborators::fetchUserThumbnails(const QMap<QString, QString> &avatarsById)
{
    nuv::zeph::GetUserThumbnailArg request;
    request.userId = KZephUtil::instance()->getUserId().toStdString();
    if (avatarsById.isEmpty() || request.userId.empty())
        return;

    for (auto avatar = avatarsById.begin(); avatar != avatarsById.end(); ++avatar) {
        nuv::zeph::GetUserThumbnailArgEntry &entry = request.thumbnailItems.emplace_back();
        entry.url = avatar.value().toStdString();
        entry.userId = avatar.key().toStdString();
        entry.size = thumbnailSize;
        entry.checkCache = true;
    }
    sendRequest("getUserThumbnail", request);
}
