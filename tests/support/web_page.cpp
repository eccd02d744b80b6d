/*
 * Runs JavaScript in the page of a web view and waits for what it gives. The expression is wrapped
 * in an async function that leaves its outcome as JSON text in window.testOutcome; outcomeOf
 * starts it, asks for that variable until it is no longer "{}" and parses it. runScript and
 * waitForScript build on outcomeOf, and the bridge, click and scroll bar helpers build on those
 * two. As the variable is shared, a page can follow only one expression at a time. pageInput and
 * killRenderProcess merely look up the view.
 */
#include "support/web_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineView>

#include <csignal>

namespace {

// The engine cannot wait for a promise, so the outcome is left in the page and polled for.
constexpr char startScript[] = R"(window.testOutcome = '{}';
(async () => (%1
))().then(value => ({ done: true, value }), error => ({ done: true, error: String(error) }))
    .then(outcome => { window.testOutcome = JSON.stringify(outcome); });
window.testOutcome)";

// A page that is being replaced may never answer.
constexpr int pollLimitMs = 2000;

QWebEngineView *findEngine(QWidget *owner)
{
    // isVisibleTo asks whether a view would show if the owner did, so a view can be found while
    // the owner itself is hidden. With no view at all, value(0) gives a null pointer, which the
    // callers check.
    const auto engines = owner->findChildren<QWebEngineView *>();
    const auto shown = std::find_if(engines.begin(), engines.end(),
                                    [&](QWidget *engine) { return engine->isVisibleTo(owner); });
    return shown != engines.end() ? *shown : engines.value(0);
}

// Invalid when the script has no value, or the page is gone.
QVariant evaluate(const QPointer<QWebEngineView> &engine, const QString &script, int limitMs)
{
    if (!engine || engine->page()->renderProcessPid() == 0)
        return {};
    // Shared with the callback, because the answer may still come after the wait has run out and
    // this function has returned.
    const auto value = std::make_shared<std::optional<QVariant>>();
    engine->page()->runJavaScript(script, [value](const QVariant &result) { *value = result; });
    return waitUntil([&] { return value->has_value(); }, limitMs) ? **value : QVariant();
}

QJsonObject outcomeOf(QWidget *owner, const QString &expression, int limitMs)
{
    const QPointer<QWebEngineView> engine = findEngine(owner);
    QVariant text = evaluate(engine, QString(startScript).arg(expression), limitMs);
    const auto isSettled = [&] {
        // An invalid answer also ends the wait and leaves an empty object. An expression without a
        // value gives {"done":true}, so it is not taken for one that is still pending.
        if (text == "{}")
            text = evaluate(engine, "window.testOutcome", limitMs);
        return text != "{}";
    };
    EXPECT_TRUE(waitUntil(isSettled)) << "No value from " << expression.toStdString();
    return QJsonDocument::fromJson(text.toByteArray()).object();
}

QString argumentList(const QJsonArray &arguments)
{
    // The page spreads the array into arguments, and JSON does the quoting: the selector #ok
    // becomes document.querySelector(...["#ok"]).
    return "..." + QJsonDocument(arguments).toJson(QJsonDocument::Compact);
}

} // namespace

QJsonValue runScript(QWidget *owner, const QString &expression)
{
    // Limits each answer of the engine, not the time that the promise takes to settle.
    constexpr int limitMs = 30000;
    const QJsonObject outcome = outcomeOf(owner, expression, limitMs);
    EXPECT_FALSE(outcome.contains("error")) << outcome["error"].toString().toStdString();
    return outcome["value"];
}

bool waitForScript(QWidget *owner, const QString &expression)
{
    const QPointer<QWidget> alive(owner);
    // toBool is false for anything but a JSON true, so a result such as 3 has to be made a boolean
    // in the page.
    const QString condition = QString("Boolean(await (%1))").arg(expression);
    return waitUntil(
        [&] { return alive && outcomeOf(owner, condition, pollLimitMs).value("value").toBool(); });
}

QJsonObject callBridge(QWidget *owner, const QString &method, const QJsonObject &arguments)
{
    return runScript(owner, "clientAPI.call(" + argumentList({method, arguments}) + ')').toObject();
}

bool clickInPage(QWidget *owner, const QString &selector)
{
    const QString element = "document.querySelector(" + argumentList({selector}) + ')';
    // While nothing matches, reading disabled from null throws, which counts as false, and the
    // wait goes on.
    if (!waitForScript(owner, '!' + element + ".disabled"))
        return false;
    runScript(owner, element + ".click()");
    return true;
}

QWidget *pageInput(QWidget *owner)
{
    const QWebEngineView *engine = findEngine(owner);
    return engine ? engine->focusProxy() : nullptr;
}

void killRenderProcess(QWidget *owner)
{
    const QWebEngineView *engine = findEngine(owner);
    const qint64 processId = engine ? engine->page()->renderProcessPid() : 0;
    // Returns before the kill, as a process id of 0 would signal the test's own process group.
    ASSERT_GT(processId, 0) << "There is no render process.";
    ::kill(pid_t(processId), SIGKILL);
}

QString pageScrollBars(QWidget *owner)
{
    // The inner sizes include the scroll bars and the client sizes do not: 800 against 785 means a
    // vertical bar 15 wide.
    return runScript(owner, R"((() => {
        const {scrollWidth, clientWidth, scrollHeight, clientHeight} = document.documentElement;
        const bars = [];
        if (innerWidth > clientWidth)
            bars.push(`down: ${scrollHeight} > ${clientHeight}`);
        if (innerHeight > clientHeight)
            bars.push(`across: ${scrollWidth} > ${clientWidth}`);
        return bars.join(', ');
    })())")
        .toString();
}
