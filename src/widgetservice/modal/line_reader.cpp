#include "widgetservice/modal/line_reader.h"

#include <QIODevice>

QStringList ModalLineReader::read(QIODevice *device, qint64 most)
{
    const qint64 held = m_line.size();
    m_line.resize(int(held + most));
    const qint64 got = device->read(m_line.data() + held, most);
    m_line.resize(int(held + std::max<qint64>(got, 0)));

    // Only the new bytes are searched, so that a long line costs its length once.
    if (m_line.indexOf('\n', int(held)) < 0)
        return {};
    const int end = m_line.lastIndexOf('\n');
    QStringList messages;
    for (const QByteArray &line : m_line.left(end).split('\n')) {
        const QByteArray text = line.trimmed();
        if (!text.isEmpty())
            messages.append(decodeLine(text));
    }
    m_line = m_line.mid(end + 1);
    return messages;
}
