#pragma once

#include <QCoreApplication>
#include <QFontMetrics>
#include <QVariantList>

// Fits up to three names of deleted entries into one line, in natural order.
class NamesLine
{
    Q_DECLARE_TR_FUNCTIONS(KNuvCloudWidget_FileRpcRemovedWindow)

public:
    // The width is in pixels.
    NamesLine(const QFont &font, int width);

    // `types` says for each name whether it may lose its extension. Empty unless both lists are
    // equally long.
    QString buildNamesText(const QStringList &names, const QVariantList &types) const;

private:
    // Empty when too little of the name would be left.
    QString shortenName(const QString &name, bool asWhole, int maxWidth) const;
    int widthOf(const QString &text) const { return m_metrics.horizontalAdvance(text); }

    QFontMetrics m_metrics;
    int m_width;
};
