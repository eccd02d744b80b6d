#pragma once

#include "support/fixture.h"

#include <knuvcloudmodule/widgets_proxy.h>

#include <QAbstractButton>
#include <QPointer>

// Opens the module's windows as a host does, through the exported proxy.
class WindowCaller
{
public:
    WindowCaller();
    ~WindowCaller();

    // Returns the window, which is on screen; a window that is still there is given the request.
    QPointer<QWidget> show(int type, const QJsonObject &args = {}, const QJsonObject &ext = {});
    // Runs `act` on the window from inside the modal request, whose answer is returned; the result
    // function hears nothing of it.
    QJsonObject showModally(int type, const QJsonObject &ext,
                            const std::function<void(QWidget *)> &act);

    // Waits until the window is gone, and checks that exactly one result has come since last time.
    QJsonObject takeResult();

private:
    std::unique_ptr<KNuvCloudWidgetsProxy> m_proxy;
    QPointer<QWidget> m_window;
    QList<QJsonObject> m_results;
};

// Null unless a button with that text is visible.
QAbstractButton *visibleButton(const QWidget *window, const QString &text);
// Waits for such a button first.
[[nodiscard]] bool clickButton(const QWidget *window, const QString &text);

// The arguments with which a program of the suite was last started.
QStringList lastCommand();
