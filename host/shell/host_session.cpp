#include "shell/host_session.h"

#include "shell/output.h"

#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>
#include <pelo/dirs.h>
#include <pelo/presence.h>
#include <pelo/profile.h>

#include <QApplication>
#include <QDialog>
#include <QLibrary>
#include <QPointer>

namespace shell {
namespace {

// Windows work without either, and tell the user what is missing.
void startBackgroundProcesses()
{
    pelo::joinProfile();
    KCloudSvrProxy *cloud = KCoreApplication::getCloudSvrProxy();
    if (cloud && !cloud->ensureService())
        printProblem("the sync service did not start");
}

} // namespace

// Windows that are still open must go before the services they use, which end with the application.
HostSession::~HostSession()
{
    m_proxy.reset();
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
    library.setLoadHints(QLibrary::PreventUnloadHint);
    const auto createProxy = reinterpret_cast<decltype(&CreateNuvCloudWidgetsProxy)>(
        library.resolve("CreateNuvCloudWidgetsProxy"));
    if (!createProxy)
        return library.errorString();

    startBackgroundProcesses();
    m_proxy.reset(createProxy(callerType));
    return {};
}

} // namespace shell
