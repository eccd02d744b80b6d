/*
 * Sends each window request either to a handler in this process or, through the IPC client, to the
 * server. A close result goes to the waiting proxy if that is registered here, else it can go on
 * over the client. Closes asked for while no server is connected are kept, and onClientConnected
 * sends them after it has announced this process's proxies and windows again. Modal requests stay
 * in this process, whatever the mode.
 */
#include "widgetservice/widgets_manager.h"

#include "core/log.h"
#include "widgetservice/handler_manager.h"

#include <QUuid>
#include <QWidget>

using namespace KNuvCloudWidgetsGlobalDef;

namespace {

using Handler = KNuvCloudWidgetsHandlerBase;

// The handler's operations with which a request is served in this process.
struct Road
{
    decltype(&Handler::activeWidget) reuse;
    decltype(&Handler::activeWidget) reuseOnEqualFields;
    decltype(&Handler::showWidget) build;
};

constexpr Road showRoad{&Handler::activeWidget, &Handler::activeWidgetByWidgetProperty,
                        &Handler::showWidget};
constexpr Road createRoad{&Handler::applyWidgetProperty,
                          &Handler::applyWidgetPropertyByWidgetProperty, &Handler::createWidget};

// Kept outside the manager because a window may be destroyed after it: the window's destructor
// asks exists() first, as instance() would then hand out a destroyed object.
bool managerExists = false;

Handler *handlerOf(WidgetTypeDef::Type type)
{
    return KNuvCloudWidgetsHandlerManager::instance()->getHandler(type, true);
}

bool isServable(const WidgetProperty &property)
{
    return property.WidgetModality != Modality_Refused && handlerOf(property.WidgetType);
}

bool goesToServer(WidgetProcessMode mode, const WidgetProperty &property)
{
    // A modal request stays here since its call returns the close result itself. One that cannot
    // be served stays too, and serveInProcess turns it into an empty string without a message to
    // the server.
    return mode != WidgetProcessMode_InProcess && property.WidgetModality != Modality_Modal
        && isServable(property);
}

// The parent is guarded because closing a window runs its caller's result function.
QString serveInProcess(const Road &road, const QPointer<QWidget> &parent,
                       const QVariantMap &parentProperty, const WidgetProperty &property)
{
    if (!isServable(property))
        return {};

    Handler *handler = handlerOf(property.WidgetType);
    // The owner looked for is the requester itself, so another caller's window of this type does
    // not count as existing.
    const WidgetProperty existing =
        handler->getExistWidgetProperty(property.WidgetType, property.CallerId);
    bool reused = false;
    if (isWidgetTypeValid(existing.WidgetType)) {
        // A modal request reuses nothing: the type's visible windows close, those of every owner
        // as the id is empty, and a new one is built. In the two reuse modes, when no window takes
        // the request, say because the fields differ, `reused` stays false and a new window is
        // built as well.
        if (property.WidgetModality == Modality_Modal)
            handler->closeWidget(property.WidgetType, {});
        else if (property.WidgetIndependenceMode == IndependenceMode_Reuse)
            reused = (handler->*road.reuse)(existing, property);
        else if (property.WidgetIndependenceMode == IndependenceMode_ReuseOnEqualFields)
            reused = (handler->*road.reuseOnEqualFields)(existing, property);
    }
    if (reused)
        return property.WidgetId;
    return (handler->*road.build)(parent, parentProperty, property, true);
}

// One handler usually stands for several types.
QList<Handler *> distinctHandlers()
{
    // A handler for three types appears once, so its windows are announced or closed once and not
    // three times.
    QList<Handler *> handlers;
    KNuvCloudWidgetsHandlerManager::instance()->forEachHandler([&](Handler *handler) {
        if (handler && !handlers.contains(handler))
            handlers.append(handler);
        return true;
    });
    return handlers;
}

} // namespace

KNuvCloudWidgetsManager *KNuvCloudWidgetsManager::instance()
{
    static KNuvCloudWidgetsManager manager;
    return &manager;
}

bool KNuvCloudWidgetsManager::exists()
{
    return managerExists;
}

KNuvCloudWidgetsManager::KNuvCloudWidgetsManager()
{
    // Connected before startConnect, so that the first sigConnected is not missed.
    connect(&m_client, &KNuvCloudIpcClientBase::sigConnected, this,
            &KNuvCloudWidgetsManager::onClientConnected);
    m_connectManager.setClient(&m_client);
    m_connectManager.setServer(&m_server);
    m_connectManager.startConnect(false);
    managerExists = true;
}

KNuvCloudWidgetsManager::~KNuvCloudWidgetsManager()
{
    // Cleared first, so that a window destroyed from here on does not call back.
    managerExists = false;
    m_client.disconnect(this);
}

void KNuvCloudWidgetsManager::registerProxy(KNuvCloudWidgetsProxy *proxy)
{
    // An entry can outlive its proxy with a null pointer; notifyWidgetCloseResult tells that from
    // an id that was never registered here.
    m_proxies.insert(proxy->getProxyId(), proxy);
    m_client.registerProxyProperty(proxy->getProxyId(), proxy->getCallerType());
}

QString KNuvCloudWidgetsManager::showWidget(QWidget *parent, WidgetProcessMode mode,
                                            const QVariantMap &parentProperty,
                                            const WidgetProperty &property)
{
    if (!goesToServer(mode, property))
        return showWidgetInProcess(parent, parentProperty, property);

    m_client.showWidget(parent, parentProperty, property);
    return property.WidgetId;
}

QString KNuvCloudWidgetsManager::createWidget(QWidget *parent, WidgetProcessMode mode,
                                              const QVariantMap &parentProperty,
                                              const WidgetProperty &property)
{
    // The server knows no task that only creates.
    if (goesToServer(mode, property))
        return showWidget(parent, mode, parentProperty, property);
    return serveInProcess(createRoad, parent, parentProperty, property);
}

QString KNuvCloudWidgetsManager::showWidgetInProcess(QWidget *parent,
                                                     const QVariantMap &parentProperty,
                                                     const WidgetProperty &property)
{
    return serveInProcess(showRoad, parent, parentProperty, property);
}

void KNuvCloudWidgetsManager::closeWidget(WidgetTypeDef::Type type, WidgetProcessMode mode,
                                          std::function<void()> done)
{
    Handler *handler = handlerOf(type);
    if (!handler)
        return;

    if (mode == WidgetProcessMode_InProcess) {
        handler->closeWidget(type, {});
        if (done)
            done();
    } else if (m_client.isConnected()) {
        m_client.closeWidget(type, std::move(done));
    } else {
        if (m_pendingCloses.contains(type))
            LOG_CLASS("close of type %1 replaces one that waited for a server", type);
        // One close waits for each type: a later one takes its place, and the `done` of the
        // earlier one is not called.
        m_pendingCloses.insert(type, done);
    }
}

void KNuvCloudWidgetsManager::closeAllWidgets(WidgetProcessMode mode)
{
    if (mode != WidgetProcessMode_InProcess) {
        if (!m_client.closeAllWidget()) {
            LOG_CLASS("close of all windows waits for a server");
            m_pendingCloseAll = true;
        }
        return;
    }
    for (Handler *handler : distinctHandlers())
        handler->closeAllWidget();
}

void KNuvCloudWidgetsManager::getIsExistWidget(WidgetTypeDef::Type type, WidgetProcessMode mode,
                                               std::function<void(bool)> answer)
{
    if (!answer)
        return;

    // Without a handler the answer is false at once, even in a server mode. In process it is also
    // given before the call returns.
    const Handler *handler = handlerOf(type);
    if (handler && mode != WidgetProcessMode_InProcess)
        m_client.getIsExistWidget(type, std::move(answer));
    else
        answer(handler && handler->getIsExistWidget(type));
}

void KNuvCloudWidgetsManager::notifyWidgetCloseResult(const QString &proxyId,
                                                      WidgetTypeDef::Type type,
                                                      const QString &widgetId,
                                                      const QJsonObject &widgetArgs,
                                                      const QJsonObject &closeResult, bool forward)
{
    // A live proxy here gets the result if the client accepts the widget id. An id that is unknown
    // here goes on through the client when `forward` is set. A proxy that was registered here and
    // has died gets nothing, and its result is not forwarded either, as the id belongs to this
    // process.
    if (const KNuvCloudWidgetsProxy *proxy = m_proxies.value(proxyId).data()) {
        if (m_client.acceptResult(widgetId))
            proxy->handleWidgetCloseResult(type, widgetId, widgetArgs, closeResult);
    } else if (forward && !m_proxies.contains(proxyId))
        m_client.notifyWidgetCloseResult(proxyId, type, widgetId, widgetArgs, closeResult);
    else
        LOG_CLASS("close result of %1 dropped: no live proxy %2 here", widgetId, proxyId);
}

bool KNuvCloudWidgetsManager::queryCanShowWidget(const QString &proxyId,
                                                 const WidgetProperty &property, QWidget *&parent,
                                                 bool &flag, QVariantMap &parentProperty)
{
    // With an unknown or dead proxy the answer is false and the three output arguments keep their
    // values.
    const KNuvCloudWidgetsProxy *proxy = m_proxies.value(proxyId).data();
    return proxy
        && proxy->queryCanShowWidget(property.WidgetId,
                                     KNuvCloudWidgetsDef::showWidgetArgFromProperty(property),
                                     parent, flag, parentProperty);
}

void KNuvCloudWidgetsManager::unRegisterWidgetProperty(const WidgetProperty &property)
{
    m_client.unRegisterWidgetProperty(property);
}

void KNuvCloudWidgetsManager::claimRequest(const WidgetProperty &request,
                                           std::function<void(bool)> answer)
{
    // The fresh UUID tells this claim from another one for the same widget id.
    ShowClaim claim{true, request.CallerId, request.WidgetType, request.WidgetId,
                    QUuid::createUuid().toString(QUuid::Id128)};
    claim.claimantServes = m_server.isListening();
    // For a caller registered here the claim is decided on the spot, and `answer` runs before
    // claimRequest returns; otherwise it goes to the client with the claim.
    if (m_proxies.contains(request.CallerId))
        return answer(m_client.grantClaim(claim));
    m_client.sendClaim(claim, std::move(answer));
}

bool KNuvCloudWidgetsManager::grantClaim(const ShowClaim &claim)
{
    return m_client.grantClaim(claim);
}

void KNuvCloudWidgetsManager::announceWidget(const WidgetProperty &property)
{
    m_client.registerExistWidgets({property});
}

// The server may be a new one that knows nothing. Proxies go first: it records only the windows
// of owners that it knows.
void KNuvCloudWidgetsManager::onClientConnected()
{
    for (const auto &proxy : m_proxies.values()) {
        if (proxy)
            m_client.registerProxyProperty(proxy->getProxyId(), proxy->getCallerType());
    }

    QList<WidgetProperty> widgets;
    for (const Handler *handler : distinctHandlers())
        widgets += handler->getExistWidgetPropertyList();
    if (!widgets.isEmpty())
        m_client.registerExistWidgets(widgets);

    if (std::exchange(m_pendingCloseAll, false))
        m_client.closeAllWidget();
    // Emptied before the loop, because closeWidget puts a close back into m_pendingCloses if the
    // connection is lost again.
    const auto closes = std::exchange(m_pendingCloses, {});
    for (auto it = closes.begin(); it != closes.end(); ++it)
        closeWidget(it.key(), WidgetProcessMode_ViaServer, it.value());
    // Last, so that the kept messages come after the proxies and windows that they may refer to.
    m_client.sendKeptMessages();
}
