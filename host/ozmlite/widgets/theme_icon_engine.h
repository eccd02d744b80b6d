#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <QStringList>
#include <QVector>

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
    // A picture as this icon last drew it for a size and mode in the skin of `revision`.
    struct Drawn
    {
        int revision;
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
        QPixmap pixmap;
    };

    QSize naturalSize();
    QPixmap drawPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state);

    QStringList m_names;
    QString m_colorClass;
    int m_dimension;
    QSize m_naturalSize;
    QVector<Drawn> m_drawn;
};
