/*
 * Fills a window with one web view, and passes loads and drag areas on to the container behind it.
 * init() makes that container once and applies the settings before createBrowser() starts the
 * first load. If asked to, it also closes the window when the container reports the Escape key.
 */
#include "ozmlite/web/cef_view_widget.h"

#include "ozmlite/web/asyn_js_object.h"
#include "ozmlite/web/web_view_container.h"
#include "ozmlite/widgets/draw_helper.h"

#include <desktop/foreign_window.h>

#include <QMoveEvent>
#include <QVBoxLayout>

void KCefViewWidget::init(const KWebviewParams &params)
{
    // On a second call only the address counts; the other parameters are ignored.
    if (m_container)
        return loadUrl(params.url);

    m_container = new KxWebViewContainer(this, params.pageName);
    m_container->setEnableDrag(params.enableDrag);
    m_container->disableScrollBar(params.disableScrollBar);
    // Given before the browser is created, because a name added later appears only in the next
    // document that loads.
    if (params.enableJsApi)
        m_container->setJavaScriptObject("clientAPI", new KxWebViewAsynJSObject(this, m_container));
    if (params.closeOnEscape) {
        connect(m_container, &KxWebViewContainer::keyBoardEvent, this, [this](int, int key) {
            if (key == KxWebViewContainer::EscapeKeyCode)
                close();
        });
    }

    auto *layout = new QVBoxLayout(this);
    KDrawHelper::resetLayout(layout);
    layout->addWidget(m_container->getWebView());
    m_container->createBrowser(params.url);
}

void KCefViewWidget::loadUrl(const QString &url)
{
    if (m_container)
        m_container->loadURL(url);
}

void KCefViewWidget::addDragArea(const QRect &area)
{
    if (m_container)
        m_container->addDragArea(area);
}

// Qt may take a frameless window's place within its new frame for its place on the screen.
void KCefViewWidget::moveEvent(QMoveEvent *event)
{
    // Only a top-level window that the system has moved to exactly (0, 0) is in doubt; a move to
    // (0, 40), or one made by the program itself, is taken as it is.
    if (event->spontaneous() && isWindow() && pos().isNull())
        desktop::requestPositionNotice(winId());
}
