#include "share/windows/window_placement.h"

#include "core/widget_helpers.h"
#include "core/widgets/screen_keeper.h"

#include <ozmlite/widgets/lite_dialog.h>
#include <ozmlite/widgets/lite_style.h>

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int cornerOffsetX = 2;
constexpr int cornerOffsetY = 5;
constexpr int mainWindowInset = 12;
constexpr int panelWidthWhileDot = 426;

QPoint offsetFromCorner(int x, int y)
{
    return {int(KLiteStyle::dpiScaled(cornerOffsetX) + x),
            int(KLiteStyle::dpiScaled(cornerOffsetY) + y)};
}

} // namespace

WindowPlacement::WindowPlacement(ShareWindowContext &window, KLiteDialog *dialog)
    : m_window(window)
    , m_dialog(dialog)
{
}

bool WindowPlacement::isDot() const
{
    return m_dialog->size() == QSize(1, 1);
}

bool WindowPlacement::isAtCorner() const
{
    return m_window.state().argumentMap.value("isRightConner").toBool();
}

void WindowPlacement::adjustPosition(bool ignoreCorner)
{
    // An embedded window has no place on the screen of its own: its parent gives it one.
    const bool atCorner = isAtCorner() && !ignoreCorner;
    if (!m_dialog->isWindow() || (!atCorner && isDot()))
        return;

    const QWidget *anchor = atCorner ? m_dialog->parentWidget() : m_window.shareButtonWidget();
    const auto centreIn = [this](const QRect &area) {
        m_dialog->move(area.x() + (area.width() - m_dialog->width()) / 2,
                       area.y() + (area.height() - m_dialog->height()) / 2);
    };
    if (anchor && atCorner) {
        moveToCorner(anchor);
    } else if (anchor) {
        while (anchor->parentWidget())
            anchor = anchor->parentWidget();
        centreIn({anchor->mapToGlobal({}), anchor->size()});
    } else if (const QScreen *screen = KCloudModuleUtil::screenUnderPointer()) {
        centreIn(screen->geometry());
    }
    keepInScreen();
}

void WindowPlacement::moveToCorner(const QWidget *parent)
{
    const int width = isDot() ? KLiteStyle::dpiScaledInt(panelWidthWhileDot) : m_dialog->width();
    const bool underTop = m_window.state().argumentMap.value("parentIsMainWindow").toBool();
    const QRect area = parent->rect();

    QPoint position = offsetFromCorner(area.right() - width, underTop ? area.top() : area.bottom());
    if (underTop)
        position.rx() -= KLiteStyle::dpiScaledInt(mainWindowInset);
    if (!isDot())
        position += {m_dialog->shadowMargins().left(), -m_dialog->shadowMargins().top()};
    m_dialog->move(parent->mapToGlobal(position));
}

void WindowPlacement::keepInScreen()
{
    const QWidget *parent = m_dialog->parentWidget();
    // The shadow may lie beyond the screen's edge; what it surrounds may not.
    const QRect frame = m_dialog->geometry();
    const QScreen *holding = parent
        ? parent->screen()
        : ScreenKeeper::screenHolding(frame.marginsRemoved(m_dialog->shadowMargins()));
    if (!holding)
        return;
    const QRect screen = ScreenKeeper::usableGeometry(holding);
    const QRect kept = ScreenKeeper::keptGeometry(frame, m_dialog->shadowMargins(), screen);
    if (kept != frame)
        m_dialog->move(kept.topLeft());
}

void WindowPlacement::anchorOnResize(const QSize &oldSize)
{
    if (isDot() || !m_dialog->isWindow())
        return;
    if (const QWidget *parent = m_dialog->parentWidget(); parent && isAtCorner()) {
        moveToCorner(parent);
        return keepInScreen();
    }
    if (!oldSize.isValid() || oldSize == QSize(1, 1))
        return;

    const QSize growth = m_dialog->size() - oldSize;
    m_dialog->move(m_dialog->pos()
                   - (isAtCorner() ? QPoint(growth.width(), 0)
                                   : QPoint(growth.width() / 2, growth.height() / 2)));
}

QPoint WindowPlacement::rightCornerPos() const
{
    if (!m_window.isWidgetWillEmbed())
        return m_dialog->pos();

    const QJsonObject &arguments = m_window.state().shareArgs;
    QPoint corner;
    if (arguments.contains("rightCornerPosX") && arguments.contains("rightCornerPosY"))
        corner = {arguments["rightCornerPosX"].toInt(), arguments["rightCornerPosY"].toInt()};
    const QMargins shadow = m_dialog->shadowMargins();
    return offsetFromCorner(corner.x() - m_dialog->width(), corner.y())
        + QPoint(shadow.left(), -shadow.top());
}
