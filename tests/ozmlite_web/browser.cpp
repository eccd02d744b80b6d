/*
 * Turns the container's load signals into lines of text, so that a test can compare a whole load
 * with a list such as "page 200", "ok". The closing "ok" or "failed" is what waitForEnd looks for.
 */
#include "browser.h"

#include <QVBoxLayout>

Browser::Browser()
    : container(new KxWebViewContainer(this, "test"))
{
    (new QVBoxLayout(this))->addWidget(container->getWebView());
    resize(400, 300);

    using Container = KxWebViewContainer;
    connect(container, &Container::loadError, this, [this](auto, const QString &text, int code) {
        log << QString("error %1 %2").arg(text).arg(code);
    });
    connect(container, &Container::loadFinishedWithCode, this, [this](const QUrl &url, int code) {
        log << QString("%1 %2").arg(url.fileName()).arg(code);
    });
    connect(container, &Container::loadFinished, this,
            [this](bool ok) { log << (ok ? "ok" : "failed"); });
}

void Browser::open(const QString &url)
{
    // An "ok" left from the load before would end the wait at once.
    log.clear();
    container->createBrowser(url);
    ASSERT_TRUE(waitForEnd()) << url.toStdString();
}

bool Browser::waitForEnd()
{
    return waitUntil([this] { return log.contains("ok") || log.contains("failed"); });
}
