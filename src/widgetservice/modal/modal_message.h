#pragma once

#include <QMap>
#include <QString>

// The wire format of a modal connection, which programs outside this module speak too: one base64
// line for each message, holding either a heartbeat or "key=value&" pairs.

// A message holds a type, a window id and a close result, which is a short JSON text or a folder's
// path; a line this long is thousands of times that, and one longer ends its connection.
constexpr qint64 modalLineLimitBytes = 1024 * 1024;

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
