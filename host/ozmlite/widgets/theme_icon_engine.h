#pragma once

#include <QIconEngine>
#include <QStringList>

// Draws the theme's SVG icons in the colours of whichever skin is current.
class KThemeIconEngine : public QIconEngine
{
public:
    // `names` are those for normal, hover, pressed and disabled, as far as they are given.
    KThemeIconEngine(const QStringList &names, const QString &colorClass, int dimension);

    static bool exists(const QString &name);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    void virtual_hook(int id, void *data) override;

private:
    QSize naturalSize();

    QStringList m_names;
    QString m_colorClass;
    int m_dimension;
    QSize m_naturalSize;
};
