#include "lite_dialog.h"

#include "draw_helper.h"
#include "lite_style.h"

#include <desktop/compositor.h>
#include <desktop/foreign_window.h>

#include <QMouseEvent>
#include <QPainter>

using namespace KDrawHelper;

namespace {

int scaledHint(const QString &themeClass, const QString &property, int defaultHint)
{
    return KLiteStyle::dpiScaledInt(getHintFromTheme(themeClass, property, defaultHint));
}

// The same for every class, so that a change of class leaves the content where it is.
int shadowThickness()
{
    return scaledHint("KLiteDialog", Prop_Shadow_Blur, 0);
}

} // namespace

KLiteDialog::KLiteDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::FramelessWindowHint)
    , KLiteThemeSupports(this, "KLiteDialog")
{
    setAttribute(Qt::WA_TranslucentBackground, desktop::isCompositing());
    setContentsMargins(KLiteDialog::shadowMargins());
}

QMargins KLiteDialog::shadowMargins() const
{
    if (!isWindow())
        return {};
    const int border = KLiteStyle::dpiScaledInt(1);
    if (!hasShadow())
        return QMargins() + border;
    return QMargins() + shadowThickness() + (m_shadowOverlapped ? 0 : border);
}

void KLiteDialog::setShadowOverlappedMode(bool overlapped)
{
    m_shadowOverlapped = overlapped;
    updateFrame();
}

void KLiteDialog::setVisible(bool visible)
{
    if (visible) {
        if (!std::exchange(m_initialized, true))
            init();
        // Changing the window flags may have made a window of a child, or the reverse.
        updateFrame();
    }
    QDialog::setVisible(visible);
}

void KLiteDialog::init()
{
    m_initialized = true;
}

bool KLiteDialog::isDragArea(const QPoint &position) const
{
    return m_areaDragable && contentsRect().contains(position);
}

bool KLiteDialog::hasShadow() const
{
    return isWindow() && testAttribute(Qt::WA_TranslucentBackground);
}

void KLiteDialog::updateFrame()
{
    if (shadowMargins() == contentsMargins())
        return;
    setContentsMargins(shadowMargins());
    frameChanged();
}

bool KLiteDialog::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        updateFrame();
    // Qt may take a frameless window's place within its new frame for its place on the screen.
    if (event->type() == QEvent::Move && event->spontaneous() && isWindow() && pos().isNull())
        desktop::requestPositionNotice(winId());
    return QDialog::event(event);
}

void KLiteDialog::paintEvent(QPaintEvent *event)
{
    const QString themeClass = effectiveThemeClass();
    QPainter painter(this);
    KDrawBackGroundExArgs args;
    args.skipBorder = !isWindow();
    args.radius = hasShadow() ? scaledHint(themeClass, Prop_BorderRadius, 0) : 0;

    const QRect frame = hasShadow() ? rect() - (QMargins() + shadowThickness()) : rect();
    if (!frame.isValid())
        return;
    if (hasShadow())
        drawShadowBorder(&painter, contentWindowRect(frame), themeClass, shadowThickness(),
                         args.radius);

    // Where a page that paints all of itself covers most of the window, what is left to paint is a
    // few strips. One fill clipped to all of them costs as much as filling the whole window; a fill
    // clipped to one rectangle costs what the rectangle holds.
    constexpr int mostParts = 8;
    const QRegion &region = event->region();
    if (region.rectCount() <= 1 || region.rectCount() > mostParts)
        return drawBackGround(&painter, frame, themeClass, nullptr, args);
    for (const QRect &part : region) {
        painter.setClipRect(part);
        drawBackGround(&painter, frame, themeClass, nullptr, args);
    }
}

void KLiteDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    else
        QDialog::keyPressEvent(event);
}

void KLiteDialog::mousePressEvent(QMouseEvent *event)
{
    if (isWindow() && event->button() == Qt::LeftButton && isDragArea(event->pos()))
        m_dragOffset = event->globalPos() - pos();
    else
        QDialog::mousePressEvent(event);
}

void KLiteDialog::mouseMoveEvent(QMouseEvent *event)
{
    // An event filter that moves the dialog by rules of its own has the last word.
    if (m_dragOffset && !property(KLiteUi::Prop_MovedByFilter).toBool())
        move(event->globalPos() - *m_dragOffset);
    else
        QDialog::mouseMoveEvent(event);
}

void KLiteDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragOffset.reset();
    QDialog::mouseReleaseEvent(event);
}
