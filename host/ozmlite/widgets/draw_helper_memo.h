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
