/*
 * Finds what has the keyboard focus and where it is on the screen, for native widgets and for
 * elements inside a web page alike. Its area can be passed on to onScreen() to get the pixels
 * there.
 */
#include "support/focus_stops.h"

#include "support/web_page.h"

#include <ozmlite/web/web_view.h>

#include <QAbstractButton>
#include <QApplication>
#include <QJsonValue>
#include <QLabel>
#include <QScreen>

KxWebView *pageOf(QWidget *widget)
{
    // The search begins with the widget itself, so a view is its own page; null gives null.
    for (; widget; widget = widget->parentWidget()) {
        if (auto *view = qobject_cast<KxWebView *>(widget))
            return view;
    }
    return nullptr;
}

FocusStop focusedStop()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return {};
    const int ringRoom = 4;
    KxWebView *view = pageOf(focus);
    if (!view) {
        const auto *button = qobject_cast<QAbstractButton *>(focus);
        const auto *label = qobject_cast<QLabel *>(focus);
        const QString text = button ? button->text() : label ? label->text() : QString();
        return {text.isEmpty() ? "an icon" : text.toLower(),
                QRect(focus->mapToGlobal(QPoint()), focus->size()) + (QMargins() + ringRoom)};
    }
    // Without an active element the body stands in, and the document itself reports an empty name.
    const QJsonValue element = runScript(view, R"((() => {
        const focus = document.activeElement ?? document.body;
        const {x, y, width, height} = focus.getBoundingClientRect();
        const isDocument = focus === document.body || focus === document.documentElement;
        const name = focus.textContent.trim() || focus.getAttribute('aria-label') || focus.id
            || focus.tagName;
        return {name: isDocument ? '' : name, x, y, width, height};
    })())");
    // Rounds outwards so that no part is lost: x 10.4 and width 20.2 become 10 and 21, and the
    // ring's room then makes them 6 and 29.
    const QRect inView = QRectF(element["x"].toDouble(), element["y"].toDouble(),
                                element["width"].toDouble(), element["height"].toDouble())
                             .toAlignedRect();
    return {element["name"].toString().toLower(),
            inView.translated(view->mapToGlobal(QPoint())) + (QMargins() + ringRoom)};
}

QImage onScreen(const QRect &area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}
