#include "core/file_type_icon_engine.h"

#include <QFileInfo>
#include <QPainter>
#include <QStyle>

KFileTypeIconEngine::KFileTypeIconEngine(const QString &iconFilePath)
    : m_path(iconFilePath)
{
}

void KFileTypeIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                                QIcon::State state)
{
    ensureLoaded();
    if (!m_isSvg)
        return m_icon.paint(painter, rect, Qt::AlignCenter, mode, state);

    const QRect target = QStyle::alignedRect(painter->layoutDirection(), Qt::AlignCenter,
                                             actualSize(rect.size(), mode, state), rect);
    painter->drawPixmap(target, pixmap(rect.size(), mode, state));
}

QSize KFileTypeIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    ensureLoaded();
    return m_icon.actualSize(size, mode, state);
}

QPixmap KFileTypeIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    ensureLoaded();
    return m_icon.pixmap(size, mode, state);
}

void KFileTypeIconEngine::addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                                  QIcon::State state)
{
    m_icon.addFile(fileName, size, mode, state);
}

QString KFileTypeIconEngine::key() const
{
    return "KFileTypeIconEngine";
}

QIconEngine *KFileTypeIconEngine::clone() const
{
    return new KFileTypeIconEngine(*this);
}

void KFileTypeIconEngine::virtual_hook(int id, void *data)
{
    if (id == AvailableSizesHook) {
        ensureLoaded();
        static_cast<AvailableSizesArgument *>(data)->sizes = m_availableSizes;
    } else if (id == IconNameHook) {
        *static_cast<QString *>(data) = QFileInfo(m_path).baseName();
    } else {
        QIconEngine::virtual_hook(id, data);
    }
}

void KFileTypeIconEngine::ensureLoaded()
{
    if (std::exchange(m_loaded, true))
        return;

    // An empty icon picks its engine by the first file it is given, and so becomes scalable.
    m_isSvg = m_path.endsWith(".svg");
    if (m_isSvg)
        m_icon = QIcon();

    const QString measured = m_path.startsWith(':') ? m_path : QFileInfo(m_path).absoluteFilePath();
    const QSize size = QPixmap(measured).size();
    m_availableSizes.append(size);
    if (!size.isEmpty())
        addFile(m_path, size, QIcon::Normal, QIcon::Off);
}
