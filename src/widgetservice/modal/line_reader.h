#pragma once

#include "widgetservice/modal/modal_message.h"

#include <QStringList>

class QIODevice;

// One peer's lines as they come, for a reader that decides how much it takes in at a time. It holds
// what has come of the line that has not ended.
class ModalLineReader
{
public:
    // Reads at most `most` bytes, and returns the messages of the lines that ended.
    QStringList read(QIODevice *device, qint64 most);

    qint64 heldBytes() const { return m_line.size(); }
    // What has come of the line that has not ended is more than a line may hold.
    bool isOverlong() const { return m_line.size() > modalLineLimitBytes; }
    void clear() { m_line = QByteArray(); }

private:
    QByteArray m_line;
};
