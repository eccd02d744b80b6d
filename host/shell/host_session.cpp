/*
 * Loads the module's library, creates the proxy through the function it exports, and takes proxy
 * and windows down again. start() must have succeeded before proxy() is used, as m_proxy is null
 * until then.
 */
#include "shell/host_session.h"

#include "shell/output.h"

#include <ozmlite/web/stand_in_host.h>
#include <pelo/dirs.h>

#include <QApplication>
#include <QDialog>
#include <QLibrary>
#include <QPointer>

namespace shell {

// Windows that are still open must go before the services they use, which end with the application.
HostSession::~HostSession()
{
    m_proxy.reset();
    // Deleting one window may destroy another in the list; its QPointer then turns null, and
    // deleting null does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(widget) && !widget->parent())
            windows.append(widget);
    }
    for (const QPointer<QWidget> &window : qAsConst(windows))
        delete window.data();
}

QString HostSession::start(const QString &callerType)
{
    QLibrary library(pelo::dirs::frameworks({}) + '/' + pelo::getLibFileName("knuvcloudmodule"));
    // The proxy's code must stay loaded after this local object is gone.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    const auto createProxy = reinterpret_cast<decltype(&CreateNuvCloudWidgetsProxy)>(
        library.resolve("CreateNuvCloudWidgetsProxy"));
    // resolve() loads the library itself, so this covers a missing file as well as a missing
    // symbol.
    if (!createProxy)
        return library.errorString();

    // A problem here is printed but does not stop the session.
    if (const QString problem = knuvhost::start(); !problem.isEmpty())
        printProblem(problem);

    m_proxy.reset(createProxy(callerType));
    return {};
}

} // namespace shell
