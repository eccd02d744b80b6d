#include "widgetservice/ipc/request_callers.h"

#include "widgetservice/handler_manager.h"
#include "widgetservice/ipc/task_message.h"

#include <QJsonArray>
#include <QMetaType>

using namespace KNuvCloudWidgetsDef;

namespace {

constexpr int registrationLimitMs = 2000;
constexpr int existenceLimitMs = 5000;

// The values of the map that point to objects.
QMap<QString, QPointer<QObject>> objectsIn(const QVariantMap &map)
{
    QMap<QString, QPointer<QObject>> objects;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (QMetaType::typeFlags(it->userType()) & QMetaType::PointerToQObject)
            objects.insert(it.key(), it->value<QObject *>());
    }
    return objects;
}

// A pointer of the same type, so that the value still converts as the reader expects.
QVariantMap withLiveObjects(QVariantMap map, const QMap<QString, QPointer<QObject>> &objects)
{
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (it.value())
            continue;
        QVariant &value = map[it.key()];
        const void *none = nullptr;
        value = QVariant(value.userType(), &none);
    }
    return map;
}

QJsonArray toJson(const QList<WidgetProperty> &properties)
{
    QJsonArray array;
    for (const WidgetProperty &property : properties)
        array.append(widgetPropertyToJson(property));
    return array;
}

} // namespace

PendingShow::PendingShow(QWidget *parent, const QVariantMap &parentProperty,
                         const WidgetProperty &property)
    : parent(parent)
    , parentProperty(parentProperty)
    , property(property)
    , m_parentPropertyObjects(objectsIn(parentProperty))
    , m_extMapObjects(objectsIn(property.ExtMap))
{
}

QVariantMap PendingShow::liveParentProperty() const
{
    return withLiveObjects(parentProperty, m_parentPropertyObjects);
}

WidgetProperty PendingShow::liveProperty() const
{
    WidgetProperty live = property;
    live.ExtMap = withLiveObjects(property.ExtMap, m_extMapObjects);
    return live;
}

KNuvCloudWidgetsIpcTaskCaller_ShowWidget::KNuvCloudWidgetsIpcTaskCaller_ShowWidget(
    KNuvCloudWidgetsIpcHandler *ipcHandler, const PendingShow &request)
    : KNuvCloudWidgetsIpcTaskCaller(ipcHandler, TaskType_ShowWidget,
                                    widgetPropertyToJson(request.property),
                                    PendingShow::timeLimitMs)
    , m_request(request)
{
}

void KNuvCloudWidgetsIpcTaskCaller_ShowWidget::onResult(bool ok, const QJsonObject &result)
{
    emit sigAnswered(m_request.property.WidgetId, ok, result);
}

void KNuvCloudWidgetsIpcTaskCaller_ShowWidget::onTimeout()
{
    emit sigNoAnswer(m_request.property.WidgetId);
}

bool KNuvCloudWidgetsIpcTaskCaller_ShowWidget::showHere(const PendingShow &request,
                                                        const QJsonObject &answer)
{
    KNuvCloudWidgetsHandlerBase *handler =
        KNuvCloudWidgetsHandlerManager::instance()->getHandler(request.property.WidgetType, true);
    if (!handler)
        return false;

    const WidgetProperty property = request.liveProperty();

    const WidgetProperty existing =
        widgetPropertyFromJson(answer[TaskMessage::activePropertyKey].toObject());
    const bool activated = answer[TaskMessage::activePreferentialKey].toBool()
        && handler->activeWidgetByWidgetProperty(existing, property);
    return activated
        || !handler->showWidget(request.parent, request.liveParentProperty(), property, true)
                .isEmpty();
}

KNuvCloudWidgetsIpcTaskCaller_CloseWidget::KNuvCloudWidgetsIpcTaskCaller_CloseWidget(
    KNuvCloudWidgetsIpcHandler *ipcHandler, WidgetTypeDef::Type type)
    : KNuvCloudWidgetsIpcTaskCaller(ipcHandler, TaskType_CloseWidget, type)
{
}

void KNuvCloudWidgetsIpcTaskCaller_CloseWidget::onResult(bool, const QJsonObject &)
{
    if (m_done)
        m_done();
}

KNuvCloudWidgetsIpcTaskCaller_CloseAllWidget::KNuvCloudWidgetsIpcTaskCaller_CloseAllWidget(
    KNuvCloudWidgetsIpcHandler *ipcHandler)
    : KNuvCloudWidgetsIpcTaskCaller(ipcHandler, TaskType_CloseAllWidget, QJsonValue::Null)
{
}

KNuvCloudWidgetsIpcTaskCaller_RegisterProxyInfo::KNuvCloudWidgetsIpcTaskCaller_RegisterProxyInfo(
    KNuvCloudWidgetsIpcHandler *ipcHandler, const QString &proxyId, const CallerType &callerType)
    : KNuvCloudWidgetsIpcTaskCaller(ipcHandler, TaskType_RegisterProxyProperty,
                                    QJsonObject{{"proxyId", proxyId}, {"callerType", callerType}},
                                    registrationLimitMs)
    , m_proxyId(proxyId)
    , m_callerType(callerType)
{
}

void KNuvCloudWidgetsIpcTaskCaller_RegisterProxyInfo::onResult(bool ok, const QJsonObject &)
{
    emit sigProxyRegisterResult(ok, m_proxyId, m_callerType);
}

KNuvCloudWidgetsIpcTaskCaller_RegisterExistWidgets::
    KNuvCloudWidgetsIpcTaskCaller_RegisterExistWidgets(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                       const QList<WidgetProperty> &properties)
    : KNuvCloudWidgetsIpcTaskCaller(ipcHandler, TaskType_RegisterExistWidgets, toJson(properties))
{
}

KNuvCloudWidgetsIpcTaskCaller_UnRegisterWidgetProperty::
    KNuvCloudWidgetsIpcTaskCaller_UnRegisterWidgetProperty(KNuvCloudWidgetsIpcHandler *ipcHandler,
                                                           const WidgetProperty &property)
    : KNuvCloudWidgetsIpcTaskCaller(ipcHandler, TaskType_UnRegisterWidgetProperty,
                                    widgetPropertyToJson(property))
{
}

KNuvCloudWidgetsIpcTaskCaller_GetIsExistWidget::KNuvCloudWidgetsIpcTaskCaller_GetIsExistWidget(
    KNuvCloudWidgetsIpcHandler *ipcHandler, WidgetTypeDef::Type type,
    std::function<void(bool)> answer, const QString &widgetId, std::function<void()> unanswered)
    : KNuvCloudWidgetsIpcTaskCaller(ipcHandler, TaskType_GetIsExistWidget,
                                    widgetId.isEmpty()
                                        ? QJsonValue(type)
                                        : QJsonObject{{"widgetType", type}, {"widgetId", widgetId}},
                                    existenceLimitMs)
    , m_answer(std::move(answer))
    , m_unanswered(std::move(unanswered))
{
}

void KNuvCloudWidgetsIpcTaskCaller_GetIsExistWidget::onResult(bool ok, const QJsonObject &result)
{
    m_answer(ok && result["exist"].toBool());
}

void KNuvCloudWidgetsIpcTaskCaller_GetIsExistWidget::onTimeout()
{
    if (m_unanswered)
        return m_unanswered();
    onResult(false, {});
}
