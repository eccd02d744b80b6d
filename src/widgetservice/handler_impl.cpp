#include "widgetservice/handler_impl.h"

#include "core/conversions.h"
#include "core/log.h"
#include "core/skin.h"
#include "core/switches.h"

#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <functional>

using KNuvCloudWidgetsDef::matchOnFields;

namespace {

constexpr auto shareWindowType = WidgetTypeDef::KNuvCloudWidgetType_ShareWindow;

// Qt records a deleteLater() in the object's data, but has no accessor for it.
struct ObjectData : QObject
{
    static bool isDeletionPending(const QObject *object)
    {
        return (object->*&ObjectData::d_ptr)->deleteLaterCalled;
    }
};

// A window that is closing or about to be deleted would vanish under whoever reused it.
bool isLive(KNuvCloudWidgetLogic *window)
{
    const QWidget *widget = window ? window->getWidget() : nullptr;
    return widget && !window->isReportingClose() && !ObjectData::isDeletionPending(widget);
}

bool isVisible(KNuvCloudWidgetLogic *window)
{
    return isLive(window) && window->getWidget()->isVisible();
}

// A window that the caller still waits on: on screen, or created hidden, such as the router's host,
// whose page may show widgets of its own. A hidden one that has reported its close is not, such as
// a share window kept for reuse: closing it again would report that request a second time.
bool isOpen(KNuvCloudWidgetLogic *window)
{
    return isVisible(window) || (isLive(window) && window->awaitsClose());
}

// An empty id stands for every owner.
bool isOwnedBy(const KNuvCloudWidgetLogic *window, const QString &ownerId)
{
    return ownerId.isEmpty() || window->getWidgetProperty().OwnerId == ownerId;
}

bool hasVisibleWindowInside(const QWidget *widget)
{
    const QList<QWidget *> children = widget->findChildren<QWidget *>();
    return std::any_of(children.begin(), children.end(), [](const QWidget *child) {
        return child->isWindow() && child->isVisible();
    });
}

// A window that the lists no longer hold is out of every caller's reach, unless a parent holds it.
// A hidden one, such as a closed share window kept for reuse or a created router host, would only
// wait for its timer or for the end of the process; one that still shows a window of its own stays.
void releaseForgotten(KNuvCloudWidgetLogic *window)
{
    QWidget *widget = window ? window->getWidget() : nullptr;
    if (widget && widget->isHidden() && !widget->parentWidget()
        && !ObjectData::isDeletionPending(widget) && !hasVisibleWindowInside(widget))
        widget->deleteLater();
}

void restoreIfMinimized(QWidget *widget)
{
    if (widget && widget->isMinimized())
        widget->showNormal();
}

bool runsModally(KNuvCloudWidgetLogic *window, const WidgetProperty &property)
{
    return property.WidgetModality == KNuvCloudWidgetsGlobalDef::Modality_Modal
        && qobject_cast<QDialog *>(window->getWidget());
}

QString runModally(KNuvCloudWidgetLogic *window, const QString &widgetId)
{
    // A delete-on-close dialog is gone by the time exec() returns.
    const auto result = window->sharedCloseResult();
    window->answerByCall(widgetId);
    static_cast<QDialog *>(window->getWidget())->exec();
    return KCloudModuleUtil::jsonObjectToString(*result);
}

void showModeless(QWidget *widget, QWidget *parent, const QVariantMap &extMap)
{
    if (parent && extMap.value("widgetWillEmbed").toBool())
        parent->setProperty("subWidgetId", QVariant::fromValue(widget));

    if (extMap.value("needAsyncActivateWindow").toBool()) {
        QTimer::singleShot(0, widget, [widget] {
            if (ObjectData::isDeletionPending(widget))
                return;
            widget->show();
            widget->activateWindow();
        });
        return;
    }
    if (!extMap.value("widgetCustomVisible").toBool())
        widget->show();
    if (extMap.value("activateWindow", true).toBool())
        widget->activateWindow();
}

// Gives the window its request. A modal dialog is run and its close result returned; any other
// window is shown or hidden by `present`.
QString serve(const KObjectPointer<KNuvCloudWidgetLogic> &window, const WidgetProperty &property,
              const std::function<void(QWidget *)> &present)
{
    // The window may close itself while it takes the property.
    if (window)
        window->setWidgetProperty(property);
    if (!window)
        return {};

    if (runsModally(window, property))
        return runModally(window, property.WidgetId);
    present(window->getWidget());
    return property.WidgetId;
}

void activateWith(const KObjectPointer<KNuvCloudWidgetLogic> &window,
                  const WidgetProperty &property)
{
    window->setWidgetProperty(property);
    if (window)
        window->getWidget()->activateWindow();
}

} // namespace

KNuvCloudWidgetsHandlerImpl::~KNuvCloudWidgetsHandlerImpl()
{
    for (const auto &creator : qAsConst(m_creators))
        delete creator.data();
}

void KNuvCloudWidgetsHandlerImpl::addWidgetCreator(WidgetTypeDef::Type type,
                                                   KNuvCloudWidgetCreator *creator)
{
    if (isWidgetTypeValid(type) && creator)
        m_creators.insert(type, creator);
}

QString KNuvCloudWidgetsHandlerImpl::showWidget(QWidget *parent, const QVariantMap &parentProperty,
                                                const WidgetProperty &property)
{
    Window window = keptShareWindow(property);
    if (window)
        LOG_SHARE("KShareWindows have existed\uFF01KShareWindows reuse!");
    else
        window = buildWindow(parent, parentProperty, property.WidgetType);

    return serve(window, property,
                 [&](QWidget *widget) { showModeless(widget, parent, property.ExtMap); });
}

QString KNuvCloudWidgetsHandlerImpl::createWidget(QWidget *parent,
                                                  const QVariantMap &parentProperty,
                                                  const WidgetProperty &property)
{
    return serve(buildWindow(parent, parentProperty, property.WidgetType), property,
                 [](QWidget *widget) { widget->hide(); });
}

bool KNuvCloudWidgetsHandlerImpl::activeWidget(const WidgetProperty &existing,
                                               const WidgetProperty &property)
{
    const Window window = reusableWindow(existing, property, Match::Owner, true);
    if (!window)
        return false;
    activateWith(window, property);
    return true;
}

bool KNuvCloudWidgetsHandlerImpl::activeWidgetByWidgetProperty(const WidgetProperty &existing,
                                                               const WidgetProperty &property)
{
    const Window window = reusableWindow(existing, property, Match::OwnerAndFields, true);
    if (!window)
        return false;
    restoreIfMinimized(window->getWidget()->parentWidget());
    restoreIfMinimized(window->getWidget());

    // A window that is replaced keeps its old property: that is the request it reports closed.
    if (existing.WidgetType == shareWindowType && KCloudModuleUtil::isSupportSendFileWindow()) {
        window->getWidget()->close();
        return false;
    }
    activateWith(window, property);
    return true;
}

bool KNuvCloudWidgetsHandlerImpl::applyWidgetProperty(const WidgetProperty &existing,
                                                      const WidgetProperty &property, Match match)
{
    const Window window = reusableWindow(existing, property, match, false);
    if (window)
        window->setWidgetProperty(property);
    return window;
}

bool KNuvCloudWidgetsHandlerImpl::closeWidget(WidgetTypeDef::Type type, const QString &ownerId)
{
    if (!m_windows.contains(type))
        return false;

    // The list is dropped first, so that a window which a result function opens stays known.
    for (const Window &window : m_windows.take(type)) {
        if (isOpen(window) && isOwnedBy(window, ownerId))
            window->getWidget()->close();
        releaseForgotten(window);
    }
    return true;
}

bool KNuvCloudWidgetsHandlerImpl::closeWidgetByWidgetProperty(const WidgetProperty &property,
                                                              bool checkOwner)
{
    bool closed = false;
    for (const Window &window : liveWindows(property.WidgetType)) {
        if (!isLive(window))
            continue;
        const WidgetProperty current = window->getWidgetProperty();
        if ((checkOwner && current.OwnerId != property.OwnerId)
            || !matchOnFields(current, property)) {
            continue;
        }
        m_windows[property.WidgetType].removeOne(window);
        const bool open = isOpen(window);
        if (open)
            window->getWidget()->close();
        releaseForgotten(window);
        closed = closed || open;
    }
    return closed;
}

WidgetProperty KNuvCloudWidgetsHandlerImpl::getExistWidgetProperty(WidgetTypeDef::Type type,
                                                                   const QString &ownerId) const
{
    const bool hiddenOnesCount =
        (type == shareWindowType || type == WidgetTypeDef::KNuvCloudWidgetType_JsRouterHostWindow)
        && KCloudModuleUtil::isDelayDeleteEnable();
    for (const Window &window : liveWindows(type)) {
        if ((hiddenOnesCount || isVisible(window)) && isOwnedBy(window, ownerId))
            return window->getWidgetProperty();
    }
    return {};
}

QList<WidgetProperty> KNuvCloudWidgetsHandlerImpl::liveProperties(WidgetTypeDef::Type type) const
{
    QList<WidgetProperty> properties;
    for (const Window &window : liveWindows(type))
        properties.append(window->getWidgetProperty());
    return properties;
}

auto KNuvCloudWidgetsHandlerImpl::liveWindows(WidgetTypeDef::Type type) const -> QList<Window>
{
    QList<Window> windows;
    for (const Window &window : m_windows.value(type)) {
        if (isLive(window))
            windows.append(window);
    }
    return windows;
}

auto KNuvCloudWidgetsHandlerImpl::reusableWindow(const WidgetProperty &existing,
                                                 const WidgetProperty &property, Match match,
                                                 bool visibleOnly) const -> Window
{
    Window first;
    for (const Window &window : liveWindows(existing.WidgetType)) {
        const WidgetProperty current = window->getWidgetProperty();
        if (current.OwnerId != existing.OwnerId
            || current.WidgetIndependenceMode
                == KNuvCloudWidgetsGlobalDef::IndependenceMode_AlwaysNew
            || (match == Match::OwnerAndFields && !matchOnFields(current, property))
            || (visibleOnly && !isVisible(window))) {
            continue;
        }
        if (current.WidgetId == existing.WidgetId)
            return window;
        if (!first)
            first = window;
    }
    return first;
}

// Under delayed deletion an owner has one share window, whatever the independence mode.
KNuvCloudWidgetLogic *
KNuvCloudWidgetsHandlerImpl::keptShareWindow(const WidgetProperty &property) const
{
    if (property.WidgetType != shareWindowType || !KCloudModuleUtil::isDelayDeleteEnable())
        return nullptr;
    for (const Window &window : liveWindows(shareWindowType)) {
        if (window->getWidgetProperty().OwnerId == property.OwnerId)
            return window.data();
    }
    return nullptr;
}

KNuvCloudWidgetLogic *KNuvCloudWidgetsHandlerImpl::buildWindow(QWidget *parent,
                                                               const QVariantMap &parentProperty,
                                                               WidgetTypeDef::Type type)
{
    KNuvCloudWidgetCreator *creator = m_creators.value(type).data();
    if (!creator)
        return nullptr;

    // The skin service installs the translations and resources that the window needs.
    KNuvCloudSkin::instance();
    KNuvCloudWidgetLogic *window = creator->create(parent, parentProperty);
    if (window) {
        m_windows[type].removeAll(Window());
        m_windows[type].append(window);
    }
    return window;
}
