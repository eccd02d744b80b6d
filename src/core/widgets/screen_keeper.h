#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>

class QScreen;
class QWidget;

// Keeps a window wholly on the available geometry of its screen: whatever placed it, once it shows,
// changes its size or is moved by its own code, it is moved back onto the screen from the edge that
// it went over. Only what a frame's shadow takes around the window may lie beyond the edge. A
// window that the user drags, by its own title bar or with the window manager, stays where the
// user puts it, partly off the screen too.
class ScreenKeeper : public QObject
{
public:
    explicit ScreenKeeper(QWidget *window);

    static QRect keptGeometry(const QRect &frame, const QMargins &shadow, const QRect &screen);
    // The monitor that holds the most of the rectangle, or else the nearest one. A window's own
    // screen is the one that the window system last reported, which lags behind a move by code.
    static const QScreen *screenHolding(const QRect &rect);
    // The monitor that the window lies on, or, before it shows where Qt is to place it, the one
    // where it will open: its parent's, else the pointer's.
    static const QScreen *screenOf(const QWidget *window);
    // The screen's available geometry, less what Qt's own scaling may round past its edge.
    static QRect usableGeometry(const QScreen *screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepOnScreen();
    QMargins shadow() const;

    QPointer<QWidget> m_window;
    bool m_pending = false;
};
