#include "core/widget_helpers.h"

#include <desktop/foreign_window.h>

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QWidget>

namespace KCloudModuleUtil {

void raiseWindowToTop(QWidget *widget)
{
    if (!widget)
        return;
    widget->raise();
    widget->activateWindow();
}

void bringToFront(QWidget *widget)
{
    raiseWindowToTop(widget);
    // A window manager may refuse an application's own request while another program is active.
    if (widget && widget->isVisible())
        desktop::switchToWindow(widget->window()->winId());
}

QScreen *screenUnderPointer()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() == 1)
        return screens.first();
    return QGuiApplication::screenAt(QCursor::pos());
}

void setWidgetFont(QWidget *widget, const QFont &font)
{
    if (widget)
        widget->setFont(font);
}

void setFontPixelSize(QWidget *widget, int pixelSize)
{
    if (!widget)
        return;
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    widget->setFont(font);
}

void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

QString elideFileName(const QString &text, const QFontMetrics &metrics, int maxWidth,
                      int keepTailChars)
{
    if (metrics.horizontalAdvance(text) < maxWidth)
        return text;

    // A leading dot, as in ".profile", starts no extension.
    const int dot = text.lastIndexOf('.');
    const QString name = dot > 0 ? text.left(dot) : text;
    if (metrics.horizontalAdvance(name) < maxWidth || keepTailChars < 1
        || keepTailChars >= name.size())
        return name;

    // The tail begins on a whole character: an accent or half a flag cut off would show on the
    // ellipsis, or as a letter of its own.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    graphemes.setPosition(name.size() - keepTailChars);
    if (!graphemes.isAtBoundary())
        graphemes.toPreviousBoundary();
    const QString tail = name.mid(graphemes.position());
    const int headWidth = qMax(0, maxWidth - metrics.horizontalAdvance(tail));
    return metrics.elidedText(name, Qt::ElideRight, headWidth) + tail;
}

} // namespace KCloudModuleUtil
