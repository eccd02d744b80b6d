#include "jsrouter/web_view_mgr.h"

#include "core/switches.h"
#include "core/web_js_api.h"
#include "jsrouter/actions.h"
#include "jsrouter/widget/background_widget.h"
#include "jsrouter/widget/web_widget.h"
#include "widgetservice/modal/window_modal.h"

#include <ozmlite/widgets/lite_style.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QUuid>

using namespace KCloudModuleUtil;

namespace JsEnvirionment {
namespace {

constexpr QSize defaultPageSize(736, 556);
constexpr QSize oversizedCanvas(1920, 1080);
constexpr int modalTimeoutMs = 3000;

// The window that has the widget's owner as its parent: the widget itself, or its background.
QWidget *outermostWindow(KJsRouterWebWidget *widget)
{
    if (auto *background = qobject_cast<KJsRouterWebWidgetBackgroundWidget *>(widget->parent()))
        return background;
    return widget;
}

void setDeleteOnClose(KJsRouterWebWidget *widget, bool on)
{
    widget->setAttribute(Qt::WA_DeleteOnClose, on);
    outermostWindow(widget)->setAttribute(Qt::WA_DeleteOnClose, on);
}

// Unlike QWidget::isAncestorOf, this looks past windows.
bool descendsFrom(const QObject *object, const QObject *ancestor)
{
    while (object && object != ancestor)
        object = object->parent();
    return object;
}

QRect referenceRect(const QWidget *parent, bool middleOfScreen)
{
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (middleOfScreen && screen)
        return screen->geometry();
    return parent ? QRect(parent->mapToGlobal(QPoint()), parent->size()) : QRect();
}

} // namespace

KJsRouterWebViewMgr::KJsRouterWebViewMgr(QObject *parent)
    : QObject(parent)
{
}

// Nobody is left to reuse a widget, or to dispose of it when it closes.
KJsRouterWebViewMgr::~KJsRouterWebViewMgr()
{
    if (m_reclaimed)
        outermostWindow(m_reclaimed)->deleteLater();
    for (const WebViewRecord &record : qAsConst(m_webViews)) {
        if (record.widget)
            setDeleteOnClose(record.widget, true);
    }
}

KJsRouterWebWidget *KJsRouterWebViewMgr::createWebWidget(QWidget *parent, const QVariantMap &args)
{
    // A side that is no positive number takes the default; either past the screen's room is cut to
    // it.
    const QSize room = screenRoom(parent);
    const QSize fallback = defaultPageSize.boundedTo(room);
    const QSize pageSize(
        requestedLength(args.value("width"), room.width()).value_or(fallback.width()),
        requestedLength(args.value("height"), room.height()).value_or(fallback.height()));
    const QSize contentSize = KLiteStyle::dpiScaledSize(pageSize);
    const QString startupUrl = args.value("startupurl").toString();
    const QString winKey = args.value("winKey").toString();
    closeWebViewByWinKey(winKey);

    KJsRouterWebWidget *widget = obtainWebWidget(parent);
    if (isModalAction(args.value("action").toString()))
        widget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    widget->setFixedSize(isSupportJsRouterWebWidgetUsingOversizedCanvas()
                             ? KLiteStyle::dpiScaledSize(oversizedCanvas)
                             : contentSize);
    widget->setContentSize(contentSize);
    widget->setWebWidgetSize(pageSize);
    widget->setStartupUrl(startupUrl);
    widget->setShowCloseButton(args.value("showclosebutton", true).toBool());
    widget->setWindowModality(args.value("isModal", true).toBool() ? Qt::WindowModal
                                                                   : Qt::NonModal);

    const QRect reference = referenceRect(parent, args.value("middleofscreen", true).toBool());
    if (reference.isEmpty())
        widget->setAttribute(Qt::WA_Moved, false);
    else
        widget->move(centredIn(reference, widget->size()).topLeft());

    widget->setWebWidgetId(registerWebWidget(widget, startupUrl, winKey));
    return widget;
}

template<typename Operation>
bool KJsRouterWebViewMgr::withWidget(const QString &id, Operation operation)
{
    KJsRouterWebWidget *widget = m_webViews.value(id).widget;
    if (widget)
        std::invoke(operation, widget);
    return widget;
}

bool KJsRouterWebViewMgr::minimizeWebView(const QString &id)
{
    return withWidget(id, &QWidget::showMinimized);
}

bool KJsRouterWebViewMgr::maximizeWebView(const QString &id)
{
    return withWidget(id, &QWidget::showMaximized);
}

bool KJsRouterWebViewMgr::resizeWebView(const QString &id, const QSize &size)
{
    return withWidget(id, [&](KJsRouterWebWidget *widget) { widget->setContentSize(size); });
}

bool KJsRouterWebViewMgr::showWebView(const QString &id)
{
    return withWidget(id, &QWidget::show);
}

bool KJsRouterWebViewMgr::hideWebView(const QString &id)
{
    return withWidget(id, &QWidget::hide);
}

bool KJsRouterWebViewMgr::closeWebView(const QString &id)
{
    return withWidget(id, [&](QWidget *widget) {
        removeWebView(id);
        widget->close();
    });
}

bool KJsRouterWebViewMgr::closeWebViewByWinKey(const QString &winKey)
{
    const auto found =
        std::find_if(m_webViews.cbegin(), m_webViews.cend(), [&](const WebViewRecord &record) {
            return record.widget && record.winKey == winKey;
        });
    return !winKey.isEmpty() && found != m_webViews.cend() && closeWebView(QString(found.key()));
}

bool KJsRouterWebViewMgr::isWebViewExists(const QString &id) const
{
    return m_webViews.value(id).widget;
}

bool KJsRouterWebViewMgr::notifyWebViewClose(const QString &id)
{
    return withWidget(id, [&](QWidget *) { emit sig_notifyWebViewClose(id); });
}

void KJsRouterWebViewMgr::closeAllWebViews()
{
    for (const WebViewRecord &record : std::exchange(m_webViews, {})) {
        if (record.widget)
            record.widget->close();
    }
}

void KJsRouterWebViewMgr::removeWebView(const QString &id)
{
    m_webViews.remove(id);
}

QMap<QString, QString> KJsRouterWebViewMgr::getExistWebViews() const
{
    QMap<QString, QString> urls;
    for (auto it = m_webViews.cbegin(); it != m_webViews.cend(); ++it) {
        if (it->widget)
            urls.insert(it.key(), it->startupUrl);
    }
    return urls;
}

void KJsRouterWebViewMgr::notifyWebViewAction(const QString &action, const QJsonObject &data,
                                              const QString &source)
{
    emit sig_notifyWebViewAction(action, data, source);
}

bool KJsRouterWebViewMgr::isModalAction(const QString &action)
{
    return action == filePermissionApprovalAction;
}

bool KJsRouterWebViewMgr::addModalConnectName(const QString &action, const QString &name)
{
    if (action.isEmpty() || name.isEmpty())
        return false;
    m_modalConnectNames.insert(action, name);
    return true;
}

void KJsRouterWebViewMgr::startModalClient(const QVariantMap &args, KJsRouterWebWidget *widget)
{
    const QString action = args.value("action").toString();
    if (!isModalAction(action))
        return;

    // A result that nobody fetched belongs to an earlier window.
    m_modalResult.clear();
    const auto takeResult = [manager = QPointer(this)] {
        return manager ? std::exchange(manager->m_modalResult, {}) : QString();
    };
    KWindowModal::instance()->startClient(widget, m_modalConnectNames.take(action), takeResult,
                                          modalTimeoutMs, true);
}

bool KJsRouterWebViewMgr::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        if (auto *widget = qobject_cast<KJsRouterWebWidget *>(watched)) {
            removeWebView(widget->getWebWidgetId());
            if (!widget->testAttribute(Qt::WA_DeleteOnClose))
                reclaim(widget);
            if (getExistWebViews().isEmpty())
                emit sig_lastWebViewClosed();
        }
    }
    return QObject::eventFilter(watched, event);
}

KJsRouterWebWidget *KJsRouterWebViewMgr::obtainWebWidget(QWidget *parent)
{
    // The page that asks may be the closed widget's own, or that of a widget which it opened.
    if (m_reclaimed && !descendsFrom(parent, m_reclaimed)) {
        KJsRouterWebWidget *widget = std::exchange(m_reclaimed, nullptr);
        QWidget *outermost = outermostWindow(widget);
        if (outermost->parentWidget() != parent)
            outermost->setParent(parent, outermost->windowFlags());
        widget->setWindowFlags(KJsRouterWebWidget::defaultFlags);
        widget->setWindowState(Qt::WindowNoState);
        return widget;
    }

    auto *background = isSupportJsRouterWebWidgetUsingOversizedCanvas()
        ? new KJsRouterWebWidgetBackgroundWidget(parent)
        : nullptr;
    auto *widget = new KJsRouterWebWidget(background ? background : parent, this);
    setDeleteOnClose(widget, !isSupportJsRouterWebWidgetReclaimAndReuse());
    widget->installEventFilter(this);
    if (background)
        background->setContentWidget(widget);
    return widget;
}

QString KJsRouterWebViewMgr::registerWebWidget(KJsRouterWebWidget *widget,
                                               const QString &startupUrl, const QString &winKey)
{
    const QString id = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    m_webViews.insert(id, {startupUrl, winKey, widget});
    return id;
}

void KJsRouterWebViewMgr::reclaim(KJsRouterWebWidget *widget)
{
    if (!m_reclaimed || m_reclaimed == widget) {
        m_reclaimed = widget;
        return;
    }

    // A widget can be closed twice, and by then be gone, kept or in use again.
    QTimer::singleShot(0, this, [this, surplus = QPointer(widget)] {
        if (surplus && surplus != m_reclaimed && !isWebViewExists(surplus->getWebWidgetId()))
            delete outermostWindow(surplus);
    });
}

} // namespace JsEnvirionment
