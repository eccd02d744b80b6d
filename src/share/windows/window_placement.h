#pragma once

#include "share/windows/window_context.h"

#include <QSize>

class KLiteDialog;

// Where the newest share window stands: under the right end of its parent ("isRightConner"), or
// centred over its anchor's window or on the pointer's screen.
class WindowPlacement
{
public:
    WindowPlacement(ShareWindowContext &window, KLiteDialog *dialog);

    void adjustPosition(bool ignoreCorner);
    // Keeps the corner or the centre in place after a change of size.
    void anchorOnResize(const QSize &oldSize);
    QPoint rightCornerPos() const;

private:
    bool isDot() const;
    bool isAtCorner() const;
    void moveToCorner(const QWidget *parent);
    void keepInScreen();

    ShareWindowContext &m_window;
    KLiteDialog *m_dialog;
};
