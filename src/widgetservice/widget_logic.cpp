#include "widgetservice/widget_logic.h"

#include "core/log.h"
#include "widgetservice/widgets_manager.h"

#include <QWidget>

KNuvCloudWidgetLogic::KNuvCloudWidgetLogic(const QVariantMap &args)
    : m_args(args)
{
}

// A window can end without a close event: with its parent, or through QDialog::done.
KNuvCloudWidgetLogic::~KNuvCloudWidgetLogic()
{
    if (KNuvCloudWidgetsManager::exists())
        unRegisterWidgetProperty();
}

QWidget *KNuvCloudWidgetLogic::getWidget()
{
    return dynamic_cast<QWidget *>(this);
}

void KNuvCloudWidgetLogic::setWidgetProperty(const WidgetProperty &property)
{
    const WidgetProperty oldProperty = std::exchange(m_property, property);
    m_awaitsClose = true;
    if (!m_carriedIds.contains(property.WidgetId))
        m_carriedIds.append(property.WidgetId);
    routeCloseResult(oldProperty);
    handleWidgerPropertyChanged(oldProperty, property);
}

void KNuvCloudWidgetLogic::routeCloseResult(const WidgetProperty &oldProperty)
{
    const bool isFirstRequest = !isWidgetTypeValid(oldProperty.WidgetType);
    const bool ownerAskedAgain = !m_resultToCaller && m_property.CallerId == oldProperty.OwnerId;
    if (!isFirstRequest && !ownerAskedAgain && !m_property.HandleResultByCaller)
        return;

    m_resultWidgetId = m_property.WidgetId;
    m_resultToCaller = m_property.HandleResultByCaller;
    m_resultProxyId = m_property.CallerId;
}

void KNuvCloudWidgetLogic::unRegisterWidgetProperty()
{
    if (!isWidgetTypeValid(m_property.WidgetType))
        return;

    // The current id is withdrawn every time, as a reconnect announces hidden windows anew.
    QStringList ids = std::exchange(m_carriedIds, {});
    if (!ids.contains(m_property.WidgetId))
        ids.append(m_property.WidgetId);

    WidgetProperty withdrawn = m_property;
    for (const QString &id : qAsConst(ids)) {
        withdrawn.WidgetId = id;
        KNuvCloudWidgetsManager::instance()->unRegisterWidgetProperty(withdrawn);
    }
}

void KNuvCloudWidgetLogic::notifyWidgetCloseResult()
{
    // Copies, since the result function may change or delete this window.
    const WidgetProperty property = m_property;
    const QString proxyId = m_resultToCaller ? m_resultProxyId : property.OwnerId;
    const QString widgetId = m_resultWidgetId;
    const KObjectPointer<KNuvCloudWidgetLogic> self(this);

    // Before the function runs, which may give the window a request anew.
    m_awaitsClose = false;
    if (widgetId == m_answeredByCall) {
        LOG_CLASS("close result of %1 is the answer of its modal call", widgetId);
        return;
    }
    m_reportingClose = true;
    KNuvCloudWidgetsManager::instance()->notifyWidgetCloseResult(
        proxyId, property.WidgetType, widgetId, property.WidgetArgs, getCloseResult(), true);
    if (self)
        m_reportingClose = false;
}
