#pragma once

#include <QMainWindow>

// A document's main window.
class KLiteMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    using QMainWindow::QMainWindow;

    // The document takes no input while it is being switched to collaboration.
    Q_INVOKABLE void showToggleModeLoadingMask(bool shown);
};
