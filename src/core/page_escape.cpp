#include "core/page_escape.h"

#include <ozmlite/web/web_view_container.h>

#include <QCoreApplication>
#include <QKeyEvent>

void passEscapeToWindow(KxWebViewContainer *container, QWidget *window)
{
    QObject::connect(container, &KxWebViewContainer::keyBoardEvent, window, [window](int, int key) {
        if (key != KxWebViewContainer::EscapeKeyCode)
            return;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &escape);
    });
}
