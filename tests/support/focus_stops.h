#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class KxWebView;
class QWidget;

// The view of the page that holds the widget, if any.
KxWebView *pageOf(QWidget *widget);

// The control that has the focus, in the window or in its page: its text in lower case, and where
// it is on the screen with a margin for a ring around it. No name where the focus is on no control
// or on a page's document itself.
struct FocusStop
{
    QString name;
    QRect area;
};
FocusStop focusedStop();

// What the screen shows there now.
QImage onScreen(const QRect &area);
