/*
 * Plays both ends of the widget service for its tests: a calling proxy and the windows it asks
 * for. The wiring given to the proxy creates a ProbeWindow for each of three widget types, and
 * Caller records the id and result of widgets that close. Probe windows are not tracked anywhere;
 * they are found again by scanning the application's widgets, so a window drops out of the search
 * as soon as it is destroyed.
 */
#include "caller.h"

#include "widgetservice/module_wiring.h"

#include <QApplication>

namespace {

std::vector<WindowClass> probeWindows()
{
    return {{plainType, newCreator<ProbeWindow>},
            {shareType, newCreator<ProbeWindow>},
            {sendFileType, newCreator<ProbeWindow>}};
}

} // namespace

ProbeWindow::ProbeWindow(QWidget *parent, const QVariantMap &args)
    : KNuvCloudWidgetBase(parent, args)
{
}

QList<ProbeWindow *> ProbeWindow::all()
{
    QList<ProbeWindow *> windows;
    // The cast gives null for every other kind of widget, and those entries are removed after the
    // loop.
    for (QWidget *widget : QApplication::allWidgets())
        windows.append(qobject_cast<ProbeWindow *>(widget));
    windows.removeAll(nullptr);
    return windows;
}

QList<ProbeWindow *> ProbeWindow::visible()
{
    QList<ProbeWindow *> windows;
    for (ProbeWindow *window : all()) {
        if (window->isVisible())
            windows.append(window);
    }
    return windows;
}

ProbeWindow *ProbeWindow::find(const QString &widgetId)
{
    for (ProbeWindow *window : all()) {
        if (window->getWidgetProperty().WidgetId == widgetId)
            return window;
    }
    return nullptr;
}

void ProbeWindow::handleWidgerPropertyChanged(const WidgetProperty &, const WidgetProperty &now)
{
    // By default a window is deleted when it closes. A request whose ExtMap sets "keep" leaves it
    // hidden instead, where all() still finds it and visible() does not.
    setAttribute(Qt::WA_DeleteOnClose, !now.ExtMap.value("keep").toBool());
}

void ProbeWindow::closeEvent(QCloseEvent *event)
{
    // The window returns its own arguments as its result, set before the base class handles the
    // close.
    setCloseResult(getWidgetProperty().WidgetArgs);
    KNuvCloudWidgetBase::closeEvent(event);
}

ShowWidgetArg fileRequest(const QString &fileId, int independenceMode, WidgetTypeDef::Type type)
{
    ShowWidgetArg arg;
    arg.widgetType = type;
    arg.widgetIndependenceMode = independenceMode;
    arg.widgetArgs = {{"fileId", fileId}};
    arg.widgetCharacteristicFieldList = QStringList{"fileId"};
    return arg;
}

Caller::Caller(const QString &callerType)
    : KNuvCloudWidgetsProxy(callerType, ModuleWiring{probeWindows})
{
    registerHandleWidgetCloseResultFunc(
        [this](WidgetType, const QString &id, const QJsonObject &, const QJsonObject &result) {
            closedIds.append(id);
            results.append(result);
        });
}

QString Caller::show(WidgetProcessMode mode, const ShowWidgetArg &arg)
{
    return showWidget(nullptr, mode, arg);
}

ProbeWindow *Caller::open(const ShowWidgetArg &arg)
{
    const QString id = show(remote, arg);
    // The id is there at once, but the window may appear only later.
    EXPECT_TRUE(waitUntil([&] { return ProbeWindow::find(id); }));
    syncWithServer();
    // Looked up again because events have run since the wait, and the window may have gone
    // meanwhile.
    return ProbeWindow::find(id);
}

bool Caller::exists(WidgetProcessMode mode, WidgetTypeDef::Type type)
{
    // Empty means that no answer has come yet, which a plain bool could not tell from "does not
    // exist".
    std::optional<bool> answer;
    getIsExistWidget(type, mode, [&](bool exists) { answer = exists; });
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
    return answer.value_or(false);
}

void Caller::syncWithServer()
{
    // An answer that comes at once is not the server's: there is no connection yet.
    EXPECT_TRUE(waitUntil([this] {
        bool answered = false;
        getIsExistWidget(plainType, remote, [&](bool) { answered = true; });
        // An answer given during the call makes this round false, and the outer wait asks again.
        // Otherwise the inner wait keeps the flag alive until the callback has written to it.
        return !answered && waitUntil([&] { return answered; });
    }));
}

void WidgetServiceTest::TearDown()
{
    // Includes hidden windows that were kept after closing, so none is left for the next test to
    // find.
    for (ProbeWindow *window : ProbeWindow::all())
        delete window;
}
