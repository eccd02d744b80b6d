#include "zephclient/service_reply.h"

#include "core/conversions.h"

#include <QJsonDocument>

ServiceReply::ServiceReply(bool ok, int state, const nuv::zeph::StringMap &answer)
    : m_delivered(ok)
    , m_state(state)
    , m_answer(nuv::zeph::toQMap(answer))
{
    const QJsonDocument document = QJsonDocument::fromJson(value("response").toUtf8());
    m_responseIsObject = document.isObject();
    m_response = document.object();
}

QJsonObject actionMapData(const QMap<QString, QString> &map)
{
    return KCloudModuleUtil::stringToJsonObject(
        QString::fromUtf8(QByteArray::fromBase64(map["data"].toUtf8())));
}
