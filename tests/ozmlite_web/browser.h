#pragma once

#include "support/page_server.h"
#include "support/web_page.h"

#include <ozmlite/web/web_view_container.h>

#include <QWidget>

// A window with a web view, which is not shown, and a log of how its loads ended.
class Browser : public QWidget
{
public:
    Browser();

    // Waits for the end of the load.
    void open(const QString &url);
    [[nodiscard]] bool waitForEnd();

    KxWebViewContainer *const container;
    QStringList log;
};
