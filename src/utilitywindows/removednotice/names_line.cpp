#include "utilitywindows/removednotice/names_line.h"

#include "core/isolated_text.h"

#include <QCollator>

using KCloudModuleUtil::isolated;

namespace {

constexpr int mostNamesShown = 3;
constexpr int shortestBaseName = 4;

struct Entry
{
    QString name;
    bool shortenAsWhole;
};

QVector<Entry> sortedEntries(const QStringList &names, const QVariantList &types)
{
    QVector<Entry> entries;
    for (int index = 0; index < names.size(); ++index)
        entries.append({names[index], types[index].toBool()});

    QCollator collator;
    // The C locale knows nothing of numbers.
    if (collator.locale().language() == QLocale::C)
        collator.setLocale(QLocale::English);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(entries.begin(), entries.end(),
              [&](const Entry &a, const Entry &b) { return collator(a.name, b.name); });
    return entries;
}

} // namespace

NamesLine::NamesLine(const QFont &font, int width)
    : m_metrics(font)
    , m_width(width)
{
}

QString NamesLine::buildNamesText(const QStringList &names, const QVariantList &types) const
{
    if (names.isEmpty() || names.size() != types.size())
        return {};
    const QVector<Entry> entries = sortedEntries(names, types);
    const QString head = tr("recently deleted:");
    const QString tail = tr("and %1 other files").arg(names.size());
    const QString separator = tr("split symbol");

    QStringList whole;
    int room = m_width - widthOf(head);
    // Each name is set apart, so that one written right to left reorders none of the others.
    const auto lineEndingWith = [&](const QString &lastName, const QString &ending) {
        QStringList parts;
        for (const QString &shown : qAsConst(whole))
            parts.append(isolated(shown));
        parts.append(isolated(lastName));
        return head + parts.join(separator) + ending;
    };

    const int mostWhole = qMin(names.size(), mostNamesShown) - 1;
    while (whole.size() < mostWhole && widthOf(entries[whole.size()].name) <= room) {
        whole << entries[whole.size()].name;
        room -= widthOf(whole.last()) + widthOf(separator);
    }

    const auto &[name, asWhole] = entries[whole.size()];
    const QString ending = whole.size() + 1 < names.size() ? tail : QString();
    const int roomForName = room - widthOf(ending);
    if (const QString shortened = shortenName(name, asWhole, roomForName); !shortened.isEmpty())
        return lineEndingWith(shortened, ending);
    if (whole.isEmpty())
        return lineEndingWith(m_metrics.elidedText(name, Qt::ElideMiddle, roomForName), ending);

    // That name is left out, so the tail needs room, which the names before it give up.
    while (!whole.isEmpty()) {
        const QString previous = whole.takeLast();
        room += widthOf(previous) + widthOf(separator);
        const QString shortened = shortenName(previous, asWhole, room - widthOf(tail));
        if (!shortened.isEmpty())
            return lineEndingWith(shortened, tail);
    }
    return head + tail;
}

QString NamesLine::shortenName(const QString &name, bool asWhole, int maxWidth) const
{
    if (widthOf(name) <= maxWidth)
        return name;
    if (asWhole)
        return m_metrics.elidedText(name, Qt::ElideMiddle, maxWidth);

    const int dot = name.lastIndexOf('.');
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const int room = maxWidth - widthOf(extension);
    if (room < widthOf("....."))
        return {};
    const QString base =
        m_metrics.elidedText(name.chopped(extension.size()), Qt::ElideMiddle, room);
    return base.size() < shortestBaseName ? QString() : base + extension;
}
