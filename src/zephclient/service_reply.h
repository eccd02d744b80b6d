#pragma once

#include <zeph/types.h>

#include <QJsonObject>

// What every reply of the sync service holds: a state and a map of texts, whose entry "response" is
// the server's answer as JSON. Made from the first and last argument of a reply slot.
class ServiceReply
{
public:
    template<typename Result>
    ServiceReply(bool ok, const Result &result)
        : ServiceReply(ok, result.state, result.answer)
    {
    }

    // The request reached the service, which may still have refused it.
    bool delivered() const { return m_delivered; }
    int state() const { return m_state; }
    // Delivered, with state 0.
    bool succeeded() const { return m_delivered && m_state == nuv::zeph::stateSuccess; }
    // Succeeded, and has a "response".
    bool usable() const { return succeeded() && contains("response"); }
    // Usable, and the "response" is a JSON object, though perhaps an empty one.
    bool readable() const { return usable() && m_responseIsObject; }
    // Usable, but the "response" is no JSON object: the answer is garbled.
    bool garbled() const { return usable() && !m_responseIsObject; }

    bool contains(const QString &key) const { return m_answer.contains(key); }
    QString value(const QString &key) const { return m_answer.value(key); }

    // Empty when the entry is missing or holds no JSON object.
    const QJsonObject &response() const { return m_response; }
    // The response's "result": "ok" or the name of a refusal.
    QString resultCode() const { return m_response["result"].toString(); }
    // The entries "result" and "msg", with which a method that has no "response" refuses.
    QJsonObject plainRefusal() const
    {
        return {{"result", value("result")}, {"msg", value("msg")}};
    }

private:
    ServiceReply(bool ok, int state, const nuv::zeph::StringMap &answer);

    bool m_delivered;
    int m_state;
    QMap<QString, QString> m_answer;
    QJsonObject m_response;
    bool m_responseIsObject = false;
};

// The JSON object that an action map pushed by the service holds under "data"; empty if it has
// none.
QJsonObject actionMapData(const QMap<QString, QString> &map);
