#include <knuvcloudmodule/widgets_proxy.h>

#include "core/log.h"
#include "core/paths.h"
#include "widgetservice/handler_manager.h"
#include "widgetservice/module_wiring.h"
#include "widgetservice/widgets_manager.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// Windows, the service and its sockets all live on the GUI thread; a window built on another
// thread would be half made, and its parent could not own it.
bool isOnGuiThread(const char *operation)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread())
        return true;
    KCloudModuleUtil::writeModuleLog(
        QString("KNuvCloudWidgetsProxy::%1 refused: it was called outside the GUI thread")
            .arg(operation));
    return false;
}

} // namespace

class KNuvCloudWidgetsProxyImpl
{
public:
    WidgetProperty propertyFor(const ShowWidgetArg &arg) const
    {
        WidgetProperty property;
        property.OwnerId = proxyId;
        property.CallerId = proxyId;
        property.WidgetType = arg.widgetType;
        property.WidgetModality = arg.widgetModality;
        property.WidgetIndependenceMode = arg.widgetIndependenceMode;
        property.HandleResultByCaller = arg.handleResultByCaller;
        property.WidgetArgs = arg.widgetArgs;
        property.WidgetCharacteristicFieldList = arg.widgetCharacteristicFieldList;
        property.ExtMap = arg.extMap;
        // Here, where a request enters, so that every window, field and request after it knows the
        // document by one path.
        property.WidgetArgs = KCloudModuleUtil::withDocumentPaths(property.WidgetArgs);
        property.ExtMap = KCloudModuleUtil::withDocumentPaths(property.ExtMap);
        return property;
    }

    const QString proxyId = QUuid::createUuid().toString();
    CallerType callerType;
    ModuleWiring wiring;
    KNuvCloudWidgetsProxy::GetParentPropertyFunc getParentProperty;
    KNuvCloudWidgetsProxy::QueryCanShowWidgetFunc queryCanShowWidget;
    KNuvCloudWidgetsProxy::HandleWidgetCloseResultFunc handleCloseResult;
};

KNuvCloudWidgetsProxy::KNuvCloudWidgetsProxy(QString callerType, const ModuleWiring &wiring)
    : m_impl(std::make_unique<KNuvCloudWidgetsProxyImpl>())
{
    m_impl->callerType = std::move(callerType);
    m_impl->wiring = wiring;
    KNuvCloudWidgetsHandlerManager::instance()->setWiring(wiring);
    KNuvCloudWidgetsManager::instance()->registerProxy(this);
}

KNuvCloudWidgetsProxy::~KNuvCloudWidgetsProxy() = default;

QString KNuvCloudWidgetsProxy::showWidget(QWidget *parent, WidgetProcessMode mode,
                                          const ShowWidgetArg &arg)
{
    if (!isOnGuiThread("showWidget"))
        return {};
    WidgetProperty property = m_impl->propertyFor(arg);
    if (arg.extMap.value("widgetType").toString() == "sendFileWindow")
        property.WidgetType = WidgetTypeDef::KNuvCloudWidgetType_SendFileWindow;
    return KNuvCloudWidgetsManager::instance()->showWidget(parent, mode, getParentProperty(),
                                                           property);
}

QString KNuvCloudWidgetsProxy::createWidget(QWidget *parent, WidgetProcessMode mode,
                                            const ShowWidgetArg &arg)
{
    if (!isOnGuiThread("createWidget"))
        return {};
    const WidgetProperty property = m_impl->propertyFor(arg);
    return KNuvCloudWidgetsManager::instance()->createWidget(parent, mode, getParentProperty(),
                                                             property);
}

void KNuvCloudWidgetsProxy::closeWidget(WidgetType type, WidgetProcessMode mode,
                                        std::function<void()> done)
{
    KNuvCloudWidgetsManager::instance()->closeWidget(type, mode, std::move(done));
}

void KNuvCloudWidgetsProxy::closeWidget(WidgetType type, WidgetProcessMode mode)
{
    closeWidget(type, mode, {});
}

void KNuvCloudWidgetsProxy::closeAllWidgets(WidgetProcessMode mode)
{
    KNuvCloudWidgetsManager::instance()->closeAllWidgets(mode);
}

void KNuvCloudWidgetsProxy::getIsExistWidget(WidgetType type, WidgetProcessMode mode,
                                             std::function<void(bool)> answer)
{
    KNuvCloudWidgetsManager::instance()->getIsExistWidget(type, mode, std::move(answer));
}

void KNuvCloudWidgetsProxy::registerQueryCanShowWidgetFunc(QueryCanShowWidgetFunc query)
{
    m_impl->queryCanShowWidget = std::move(query);
}

void KNuvCloudWidgetsProxy::registerHandleWidgetCloseResultFunc(HandleWidgetCloseResultFunc handle)
{
    m_impl->handleCloseResult = std::move(handle);
}

void KNuvCloudWidgetsProxy::registerGetParentPropertyFunc(GetParentPropertyFunc get)
{
    m_impl->getParentProperty = std::move(get);
}

void KNuvCloudWidgetsProxy::startOpenShareWorkflow(const QJsonObject &params)
{
    if (!m_impl->wiring.startOpenShareWorkflow)
        return;
    // The window that joins the workflow later knows the document by the one form of its path.
    m_impl->wiring.startOpenShareWorkflow(KCloudModuleUtil::withDocumentPaths(params));
}

QString KNuvCloudWidgetsProxy::getProxyId() const
{
    return m_impl->proxyId;
}

QString KNuvCloudWidgetsProxy::getCallerType() const
{
    return m_impl->callerType;
}

// Each of the following calls a copy: the function may replace itself or delete the proxy.

QVariantMap KNuvCloudWidgetsProxy::getParentProperty() const
{
    const auto get = m_impl->getParentProperty;
    return get ? get() : QVariantMap();
}

bool KNuvCloudWidgetsProxy::queryCanShowWidget(const QString &widgetId, const ShowWidgetArg &arg,
                                               QWidget *&parent, bool &flag,
                                               QVariantMap &parentProperty) const
{
    const auto query = m_impl->queryCanShowWidget;
    return !query || query(widgetId, arg, parent, flag, parentProperty);
}

void KNuvCloudWidgetsProxy::handleWidgetCloseResult(WidgetType type, const QString &widgetId,
                                                    const QJsonObject &widgetArgs,
                                                    const QJsonObject &closeResult) const
{
    if (const auto handle = m_impl->handleCloseResult)
        handle(type, widgetId, widgetArgs, closeResult);
}
