#include "widgetservice/modal/modal_message.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <limits>

namespace {

constexpr char heartBeatWord[] = "heartBeatMsg";

} // namespace

ModalMsgMap makeMsgMap(int type, quint32 windowId, const QString &result)
{
    ModalMsgMap map{{"msgType", QString::number(type)}};
    if (windowId != 0)
        map.insert("wid", QString::number(windowId));
    if (!result.isEmpty())
        map.insert("result", result);
    return map;
}

QString encodeMsgMap(const ModalMsgMap &map)
{
    QString text;
    for (auto it = map.begin(); it != map.end(); ++it)
        text += QString("%1=%2&").arg(it.key(), it.value());

    QRandomGenerator generator{quint32(QDateTime::currentSecsSinceEpoch())};
    return text + QString("msgId=%1").arg(generator.bounded(std::numeric_limits<int>::max()));
}

ModalMsgMap decodeMsgMap(const QString &text)
{
    ModalMsgMap map;
    for (const QString &pair : text.split('&')) {
        const QStringList pieces = pair.split('=');
        if (pieces.size() >= 2)
            map.insert(pieces.at(0), pieces.at(1));
    }
    return map;
}

QString heartBeatText(int number)
{
    return heartBeatWord + QString("=%1\n").arg(number);
}

bool isHeartBeat(const QString &text)
{
    return text.startsWith(heartBeatWord);
}

QString heartBeatAnswer(const QString &text)
{
    // Unsigned, so that a peer's largest number wraps instead of overflowing.
    return heartBeatText(int(uint(text.section('=', 1, 1).trimmed().toInt()) + 1));
}

QByteArray encodeLine(const QString &text)
{
    return text.toUtf8().toBase64() + '\n';
}

QString decodeLine(const QByteArray &line)
{
    return QString::fromUtf8(QByteArray::fromBase64(line));
}
