#include "shell/show_command.h"

#include "shell/output.h"

#include <QApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QWidget>

namespace shell {
namespace {

constexpr int checkIntervalMs = 100;
// How long a window may be unknown to the server before it counts as gone: longer than a request
// can wait there, or the election of a new server take.
constexpr int remotePatienceMs = 8000;
// How long the router's page may take to open a web widget.
constexpr int routerPatienceMs = 30000;

bool isAnyWindowVisible()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), std::mem_fn(&QWidget::isVisible));
}

} // namespace

ShowCommand::ShowCommand(Proxy &proxy, const Request &request)
    : m_proxy(proxy)
    , m_request(request)
{
    // The result is ours even when another process shows the window.
    m_request.arg.handleResultByCaller = true;
    // A router's host that the server has shown is never on screen, but would count here as a
    // window that is shown.
    if (hostsRouter() && !m_request.arg.extMap.contains("widgetCustomVisible"))
        m_request.arg.extMap.insert("widgetCustomVisible", true);
    connect(&m_checkTimer, &QTimer::timeout, this, &ShowCommand::checkWindows);
}

int ShowCommand::run()
{
    m_proxy.registerHandleWidgetCloseResultFunc(
        [this](Proxy::WidgetType, const QString &, const QJsonObject &, const QJsonObject &result) {
            printResult(result);
        });
    m_proxy.registerQueryCanShowWidgetFunc([](auto &&...) { return false; });
    QTimer::singleShot(0, this, &ShowCommand::show);

    const int exitCode = QApplication::exec();
    m_proxy.registerHandleWidgetCloseResultFunc({});
    return exitCode;
}

void ShowCommand::show()
{
    const QString answer = hostsRouter()
        ? m_proxy.createWidget(nullptr, m_request.mode(), m_request.arg)
        : m_proxy.showWidget(nullptr, m_request.mode(), m_request.arg);
    if (answer.isEmpty()) {
        printProblem(
            QString("this profile has no window of type %1").arg(m_request.arg.widgetType));
        return QApplication::exit(1);
    }

    const QJsonDocument modalResult = QJsonDocument::fromJson(answer.toUtf8());
    if (modalResult.isObject())
        printResult(modalResult.object());
    m_checkTimer.start(checkIntervalMs);
}

// The router's own window is empty, stays hidden and never closes: its page opens the ones to see,
// so whether one exists says nothing, also through the server.
bool ShowCommand::hostsRouter() const
{
    return m_request.arg.widgetType == Proxy::WidgetType::KNuvCloudWidgetType_JsRouterHostWindow;
}

void ShowCommand::printResult(const QJsonObject &result)
{
    if (!std::exchange(m_printed, true))
        printJson(result);
}

// Not every window reports that it has closed, nor does one whose process is killed.
void ShowCommand::checkWindows()
{
    if (isAnyWindowVisible()) {
        m_sawWindow = true;
        return;
    }
    if (hostsRouter() && !m_sawWindow) {
        if (++m_absentChecks < routerPatienceMs / checkIntervalMs)
            return;
        printProblem("the router opened no window in this process within 30 seconds");
        return QApplication::exit(1);
    }

    const int patience = m_request.remote ? remotePatienceMs / checkIntervalMs : 0;
    if (m_printed || hostsRouter() || m_absentChecks > patience) {
        printResult({});
        return QApplication::quit();
    }
    m_proxy.getIsExistWidget(m_request.arg.widgetType, m_request.mode(),
                             [self = QPointer(this)](bool exists) {
                                 if (self)
                                     self->m_absentChecks = exists ? 0 : self->m_absentChecks + 1;
                             });
}

} // namespace shell
