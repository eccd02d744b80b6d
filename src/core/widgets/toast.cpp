#include "core/widgets/toast.h"

#include "core/switches.h"
#include "core/widgets/screen_keeper.h"
#include "core/widgets/toast_link_widgets.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_icon_widget.h>
#include <ozmlite/widgets/lite_style.h>

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QScreen>

using KCloudModuleUtil::isSyncAssistMode;

namespace {

constexpr char classicThemeClass[] = "KToast2022";
constexpr int longestFade = 1000;
constexpr int defaultStay = 2000;

KLiteToastWidget::MessageType hostMessageType(ToastType type)
{
    switch (type) {
    case ToastType::General:
        return KLiteToastWidget::InformationMessage;
    case ToastType::Success:
        return KLiteToastWidget::SuccessMessage;
    case ToastType::Error:
        return KLiteToastWidget::ErrorMessage;
    }
    return KLiteToastWidget::NoMessageType;
}

} // namespace

KNuvCloudModuleToast::KNuvCloudModuleToast(QWidget *parent, const QString &text, ToastType type,
                                           Qt::WindowFlags flags)
    : KLiteToastWidget(parent, flags)
    , m_text(text)
    , m_type(type)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setDuration(longestFade + defaultStay);
    if (!isSyncAssistMode()) {
        setThemeClassName(classicThemeClass);
        initShadow();
    }
}

void KNuvCloudModuleToast::initShadow()
{
    const int thickness = KLiteStyle::dpiScaledInt(20);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(thickness);
    shadow->setColor(KDrawHelper::getColorFromTheme(classicThemeClass, KDrawHelper::Prop_Shadow,
                                                    QColor(0, 0, 0, 77)));
    shadow->setOffset(0, 0);
    setGraphicsEffect(shadow);
    setShadowThickness(thickness);
    setContentsMargins(KLiteStyle::dpiScaledMargins(36, 28, 36, 28));
}

void KNuvCloudModuleToast::setDuration(int total)
{
    if (total < 0)
        return;
    const bool isShort = total <= longestFade;
    setShowUpDuration(isShort ? total / 2 : longestFade);
    setShowStayDuration(isShort ? total / 2 : total - longestFade);
    setShowOffDuration(showUpDuration());
}

void KNuvCloudModuleToast::setLink(ToastLinkMode mode, const QString &linkText)
{
    m_linkMode = mode;
    m_linkText = linkText;
}

void KNuvCloudModuleToast::setLinkItems(const QList<ToastLinkItem> &items, bool stackedVertically)
{
    m_linkItems = items;
    m_linksStackedVertically = stackedVertically;
}

void KNuvCloudModuleToast::addLink(const QString &linkText, QObject *receiver,
                                   const QString &slotName, const QJsonObject &linkData)
{
    if (receiver && !slotName.isEmpty() && !m_linkTargets.contains(linkText))
        m_linkTargets.insert(linkText, {receiver, slotName, linkData});
}

void KNuvCloudModuleToast::init()
{
    if (!testAttribute(Qt::WA_ShowWithoutActivating))
        activateWindow();
    if (isSyncAssistMode())
        setMessageType(hostMessageType(m_type));

    switch (m_linkMode) {
    case ToastLinkMode::None:
        return initPlainContent(toastIcon(m_type, this));
    case ToastLinkMode::Single:
        return initSingleLink(toastIcon(m_type, this));
    case ToastLinkMode::Multiple:
        return initMultipleLinks();
    }
}

void KNuvCloudModuleToast::initPlainContent(const QIcon &icon)
{
    // In sync-assist mode the host's message type has brought its own icon.
    if (!isSyncAssistMode()) {
        setDefaultIconSize(KLiteStyle::dpiScaledSize(16, 16));
        setDefaultIcon(icon);
        defaultIconWidget()->setMinimumHeight(KLiteStyle::dpiScaledInt(20));
        setSpacing(KLiteStyle::dpiScaledInt(5));
    }
    setDefaultText(m_text);
    KLiteToastWidget::init();
}

void KNuvCloudModuleToast::initSingleLink(const QIcon &icon)
{
    auto *content = new KToastExtLinkWidget(icon, m_text, m_linkText, this);
    setContentWidget(content);
    connect(content, &KToastExtLinkWidget::sigExtTextClick, this,
            &KNuvCloudModuleToast::slot_extTextClick);
}

void KNuvCloudModuleToast::initMultipleLinks()
{
    auto *content = new KToastMultiExtLinkWidget(m_linkItems, m_linksStackedVertically, this);
    setContentWidget(content);
    connect(content, &KToastMultiExtLinkWidget::sigLinkClicked, this,
            &KNuvCloudModuleToast::slot_extLinkClicked);
    for (const ToastLinkItem &item : qAsConst(m_linkItems))
        addLink(item.linkText, item.target.receiver, item.target.slotName, item.target.linkData);
}

void KNuvCloudModuleToast::prepareContentAnchor()
{
    presetShowAnchor(relatedWindowWidget(this), Qt::AlignTop | Qt::AlignHCenter);
    KLiteToastWidget::prepareContentAnchor();
}

void KNuvCloudModuleToast::adjustSizeAndMove()
{
    if (contentWidget())
        contentWidget()->adjustSize();
    else
        adjustDefaultContentSize();
    adjustSize();
    moveWithAnchor();
    keepOnScreen();
}

// A long message makes a toast as high as its screen, which its anchor would push off it. It keeps
// to the monitor of its window: its own screen is the one that the window system last reported,
// which for a toast just moved there by code may still be another.
void KNuvCloudModuleToast::keepOnScreen()
{
    const QWidget *window = relatedWindowWidget(this);
    const QScreen *place =
        window ? ScreenKeeper::screenOf(window) : ScreenKeeper::screenHolding(geometry());
    if (!place)
        return;
    const QRect area = place->availableGeometry() + shadowMargins();
    QRect body = geometry();
    body.moveBottom(qMin(body.bottom(), area.bottom()));
    body.moveRight(qMin(body.right(), area.right()));
    body.moveTop(qMax(body.top(), area.top()));
    body.moveLeft(qMax(body.left(), area.left()));
    move(body.topLeft());
}

void KNuvCloudModuleToast::moveToCursorScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    const QScreen *underCursor = QGuiApplication::screenAt(QCursor::pos());
    move(positionOnScreen((underCursor ? underCursor : screens.last())->geometry(), size()));
}

QPoint KNuvCloudModuleToast::positionOnScreen(const QRect &screen, const QSize &size)
{
    const QSize room = screen.size() - size;
    return screen.topLeft() + QPoint(room.width() / 2, room.height() / 5);
}

void KNuvCloudModuleToast::slot_extTextClick(QAbstractButton *button)
{
    followLink(button, Qt::AutoConnection);
}

void KNuvCloudModuleToast::slot_extLinkClicked(QAbstractButton *button)
{
    followLink(button, Qt::QueuedConnection);
}

void KNuvCloudModuleToast::followLink(const QAbstractButton *button, Qt::ConnectionType connection)
{
    if (!button)
        return;
    hide();

    const ToastLinkTarget target = m_linkTargets.value(button->text());
    if (!target.receiver)
        return;
    QMetaObject::invokeMethod(target.receiver, qUtf8Printable(target.slotName), connection,
                              Q_ARG(QString, target.linkData["action"].toString()),
                              Q_ARG(QJsonObject, target.linkData["data"].toObject()));
}
