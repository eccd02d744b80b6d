/*
 * Turns each service call into a JSON object of its name and arguments, which record() completes
 * and writes. The free functions find the services in the host by name.
 */
#include "ozmlite/widgets/window_services.h"

#include "ozmlite/app/host_service.h"

#include <pelo/profile.h>

#include <QWidget>

namespace {

void record(const QWidget *window, QJsonObject call)
{
    // The window is read during the call and not kept; it must not be null.
    call.insert("window", window->metaObject()->className());
    pelo::profile::appendRecord("windows", call);
}

} // namespace

void KTipsClientMgr::registerWindow(int kind, int priority, const QWidget *window)
{
    record(window, {{"call", "registerWindow"}, {"kind", kind}, {"priority", priority}});
}

void KPlatformAPIProxy::presentWindow(const QWidget *window, bool pageChanged)
{
    record(window, {{"call", "presentWindow"}, {"pageChanged", pageChanged}});
}

KTipsClientMgr *tipsClientMgrInstance()
{
    return ozmlite::hostService<KTipsClientMgr>("tipsClient");
}

KPlatformAPIProxy *getPlatformAPIProxy()
{
    return ozmlite::hostService<KPlatformAPIProxy>("platformApi");
}
