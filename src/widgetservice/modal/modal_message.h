#pragma once

#include <QMap>
#include <QString>

// The wire format of a modal connection, which programs outside this module speak too: one base64
// line for each message, holding either a heartbeat or "key=value&" pairs.

using ModalMsgMap = QMap<QString, QString>;

enum ModalMsgType { WIN_DESTROYED = 16, WIN_CLOSED = 19, WIN_ACTIVED = 24, CONN_INIT = 1000 };

// Leaves out a window id of 0 and an empty result.
ModalMsgMap makeMsgMap(int type, quint32 windowId, const QString &result = {});

// Nothing is escaped: peers expect a value to end at "=" or "&".
QString encodeMsgMap(const ModalMsgMap &map);
ModalMsgMap decodeMsgMap(const QString &text);

QString heartBeatText(int number);
bool isHeartBeat(const QString &text);
QString heartBeatAnswer(const QString &text);

QByteArray encodeLine(const QString &text);
QString decodeLine(const QByteArray &line);
