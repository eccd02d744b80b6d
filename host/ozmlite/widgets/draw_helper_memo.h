#pragma once

#include "lite_skin.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QThread>

// For the drawing helpers only: what they keep between paints.
namespace KDrawHelper::memo {

inline bool isGuiThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// A theme class, one of its properties, and the state bits that select among its colours.
struct ThemeKey
{
    QString themeClass;
    QString property;
    int state = 0;

    bool operator==(const ThemeKey &other) const
    {
        return state == other.state && themeClass == other.themeClass && property == other.property;
    }
};

inline uint qHash(const ThemeKey &key, uint seed = 0)
{
    return ::qHash(key.themeClass, seed) ^ (::qHash(key.property, seed) * 31u) ^ uint(key.state);
}

// Values kept for their keys up to a number of bytes in all: the one that would take them past it
// empties the table first. What each holds is told by the caller, as near as can be known.
template<typename Key, typename Value>
class KeptValues
{
public:
    explicit KeptValues(qint64 byteLimit)
        : m_byteLimit(byteLimit)
    {
    }

    // Null when nothing is kept for the key.
    Value *find(const Key &key)
    {
        const auto known = m_values.find(key);
        return known == m_values.end() ? nullptr : &*known;
    }

    // The value kept for the key, a new one if there was none, which now holds `bytes` more; null
    // when that alone is more than the table may hold.
    Value *add(const Key &key, qint64 bytes)
    {
        // The table's own share of an entry.
        constexpr qint64 entryBytes = sizeof(Key) + sizeof(Value) + 4 * sizeof(void *);
        if (bytes + entryBytes > m_byteLimit)
            return nullptr;
        if (m_bytes + bytes + (m_values.contains(key) ? 0 : entryBytes) > m_byteLimit)
            clear();
        m_bytes += bytes + (m_values.contains(key) ? 0 : entryBytes);
        return &m_values[key];
    }

    void clear()
    {
        m_values.clear();
        m_bytes = 0;
    }

    qint64 bytes() const { return m_bytes; }

private:
    const qint64 m_byteLimit;
    qint64 m_bytes = 0;
    QHash<Key, Value> m_values;
};

// What a text holds beyond its share of the table.
inline qint64 bytesOf(const QString &text)
{
    return qint64(text.size()) * qint64(sizeof(QChar)) + qint64(sizeof(QArrayData));
}

// Values that follow from the current theme alone, kept until the skin's revision changes. Widgets
// ask for the same few at every paint. GUI thread only: another thread makes the value each time.
template<typename Key, typename Value>
class ThemeMemo
{
public:
    explicit ThemeMemo(int limit)
        : m_limit(limit)
    {
    }

    template<typename Make>
    Value value(const Key &key, const Make &make)
    {
        if (!isGuiThread())
            return make();
        const int revision = KLiteSkin::instance()->revision();
        if (revision != m_revision || m_values.size() >= m_limit) {
            m_values.clear();
            m_revision = revision;
        }
        auto known = m_values.constFind(key);
        if (known == m_values.cend())
            known = m_values.insert(key, make());
        return *known;
    }

private:
    const int m_limit;
    int m_revision = -1;
    QHash<Key, Value> m_values;
};

} // namespace KDrawHelper::memo
