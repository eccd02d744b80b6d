#include "zephclient/service_reply.h"

#include "core/conversions.h"

ServiceReply::ServiceReply(bool ok, int state, const nuv::zeph::StringMap &answer)
    : m_delivered(ok)
    , m_state(state)
    , m_answer(nuv::zeph::toQMap(answer))
    , m_response(KCloudModuleUtil::stringToJsonObject(value("response")))
{
}

QJsonObject actionMapData(const QMap<QString, QString> &map)
{
    return KCloudModuleUtil::stringToJsonObject(
        QString::fromUtf8(QByteArray::fromBase64(map["data"].toUtf8())));
}
