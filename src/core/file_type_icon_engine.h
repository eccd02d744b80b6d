#pragma once

#include <QIconEngine>

// An icon from a file that is read only when the icon is first measured or painted.
class KFileTypeIconEngine : public QIconEngine
{
public:
    explicit KFileTypeIconEngine(const QString &iconFilePath);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                 QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    void virtual_hook(int id, void *data) override;

private:
    void ensureLoaded();

    QIcon m_icon;
    bool m_loaded = false;
    bool m_isSvg = false;
    QString m_path;
    QList<QSize> m_availableSizes;
};
