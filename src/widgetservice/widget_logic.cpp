#include "widgetservice/widget_logic.h"

#include "core/log.h"
#include "widgetservice/ipc/close_report.h"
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
    // A window holds one request at a time: the one that it held ends as it takes another, with an
    // empty result, wherever that result was to go. A modal call that ran the window is answered
    // by the call once the window closes.
    const bool endsHeldRequest = m_awaitsClose && m_resultWidgetId != property.WidgetId
        && m_resultWidgetId != m_answeredByCall;
    const CloseReport ended{true,
                            resultProxyId(oldProperty),
                            oldProperty.WidgetType,
                            m_resultWidgetId,
                            oldProperty.WidgetArgs,
                            {}};

    m_awaitsClose = true;
    if (!m_carriedIds.contains(property.WidgetId))
        m_carriedIds.append(property.WidgetId);
    m_resultWidgetId = property.WidgetId;
    m_resultToCaller = property.HandleResultByCaller;
    m_resultProxyId = property.CallerId;

    handleWidgerPropertyChanged(oldProperty, property);
    // Last, and without this window, which the window's own change or the result function may
    // have deleted.
    if (endsHeldRequest) {
        LOG_CLASS("request %1 ended: its window has taken request %2", ended.widgetId,
                  property.WidgetId);
        KNuvCloudWidgetsManager::instance()->notifyWidgetCloseResult(
            ended.proxyId, ended.widgetType, ended.widgetId, ended.widgetArgs, {}, true);
    }
}

QString KNuvCloudWidgetLogic::resultProxyId(const WidgetProperty &property) const
{
    return m_resultToCaller ? m_resultProxyId : property.OwnerId;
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
    const QString proxyId = resultProxyId(property);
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
