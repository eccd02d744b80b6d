#pragma once

#include "support/fixture.h"

class QWidget;

// Acting in a real page. `owner` is a KxWebView or any widget above it; of several views, the first
// that is not hidden is taken, or else the first.

// The value of a JavaScript expression, which may use await or give a promise. An exception fails
// the test. Undefined when there is no page, or it goes before the value is there.
QJsonValue runScript(QWidget *owner, const QString &expression);

// Until there is a page in which the expression is true. Exceptions count as false.
[[nodiscard]] bool waitForScript(QWidget *owner, const QString &expression);

// The answer that the page gets from clientAPI.call.
QJsonObject callBridge(QWidget *owner, const QString &method, const QJsonObject &arguments = {});

// Waits for an enabled element that matches the CSS selector, and clicks it.
[[nodiscard]] bool clickInPage(QWidget *owner, const QString &selector);

// The widget to which QTest's keys and clicks must go.
QWidget *pageInput(QWidget *owner);

void killRenderProcess(QWidget *owner);

// The scroll bars that the page shows, each with the sizes that make it scroll that way, as
// "across: 364 > 354"; empty when it shows none.
QString pageScrollBars(QWidget *owner);

// What a hostile page may send where a length is due: four values that are no length at all, then
// two far larger than any screen.
inline const QJsonValue hostileLengths[] = {0, -1, "x", QJsonValue::Null, 2147483647, 1e12};
inline constexpr int unusableHostileLengths = 4;
