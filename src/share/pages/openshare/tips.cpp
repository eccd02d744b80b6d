#include "share/pages/openshare/tips.h"

#include "share/pages/openshare/page_style.h"
#include "share/pages/openshare/tip_content_widget.h"
#include "share/pages/widgets/page_controls.h"

#include <ozmlite/widgets/lite_popup_widget.h>
#include <pelo/i18n.h>
#include <pelo/kcc.h>

using namespace PageControls;

namespace {

constexpr int switchTipDuration = 3000;

QString copyLinkTipKey()
{
    return pelo::kcc::commonPerfix() + "knuvcloudmodule/bCopylinkTipShown";
}

} // namespace

OpenShareTips::OpenShareTips(QWidget *page)
    : QObject(page)
    , m_page(page)
{
    m_switchTipTimer.setSingleShot(true);
    m_switchTipTimer.setInterval(switchTipDuration);
    connect(&m_switchTipTimer, &QTimer::timeout, this, &OpenShareTips::slot_SwitchTipTimeOut);
}

KLitePopupWidget *OpenShareTips::createTip(Qt::WindowFlags flags, const char *themePart)
{
    auto *tip = new KLitePopupWidget(m_page, flags);
    tip->applyThemeClass(OpenShare::theme(themePart));
    tip->setAttribute(Qt::WA_DeleteOnClose);
    tip->setRelatedWindow(m_page);
    tip->setShowArrow(true);
    return tip;
}

void OpenShareTips::createSwitchTip()
{
    const QString text = OpenShare::tr("share after open");
    m_switchTip = createTip({}, "shareSwitchToolTip");
    m_switchTip->setPopupDirection(KLitePopupWidget::PopupAbove);
    m_switchTip->setDefaultText(text);
    m_switchTip->setContentsMargins(px(12, 8, 12, 8));

    // The tip ends where the switch does. The offset for Chinese does not suit a longer text that
    // stands in for it.
    QPoint offset = KLiteStyle::dpiScaledPoint(-60, -1);
    const int endOfText = px(6) - QFontMetrics(m_switchTip->textFont()).horizontalAdvance(text);
    if (pelo::i18n::internationalUi() || endOfText < offset.x())
        offset.setX(endOfText);
    m_switchTip->setAnchorOffset(offset);
}

void OpenShareTips::showSwitchTip(QWidget *shareSwitch)
{
    if (!shareSwitch->isVisible())
        return;
    if (!m_switchTip)
        createSwitchTip();
    if (!m_switchTipTimer.isActive())
        m_switchTip->popup(shareSwitch);
    m_switchTipTimer.start();
}

void OpenShareTips::slot_SwitchTipTimeOut()
{
    if (m_switchTip)
        m_switchTip->hidePopup();
}

void OpenShareTips::createCopyLinkTip()
{
    m_copyLinkTip = createTip(Qt::Popup, "copyLinkTip");
    m_copyLinkTip->setPopupDirection(KLitePopupWidget::PopupBelow);
    m_copyLinkTip->setAnchorClickHideMode(KLitePopupWidget::HideAndClick);
    m_copyLinkTip->setAnchorOffset(KLiteStyle::dpiScaledPoint(-12, 0));
    m_copyLinkTip->setArrowIcon(KDrawHelper::loadIcon("copylink_tips_arrow", m_page));
    m_copyLinkTip->setArrowSize(px(12, 4));

    auto *content = new KTipContentWidget(m_copyLinkTip);
    connect(content, &KTipContentWidget::closeClicked, this,
            &OpenShareTips::slot_copyLinkTipCloseBtnClicked);
    connect(content, &KTipContentWidget::iKnowClicked, this, &OpenShareTips::slot_iKnowBtnClicked);
    connect(content, &KTipContentWidget::startNowClicked, this, &OpenShareTips::startNowClicked);
    m_copyLinkTip->setContentWidget(content);
}

bool OpenShareTips::wasCopyLinkTipShown()
{
    return pelo::kcc::value(copyLinkTipKey(), false).toBool();
}

bool OpenShareTips::showCopyLinkTip(QWidget *anchor)
{
    if (!anchor->isVisible())
        return false;
    if (!m_copyLinkTip)
        createCopyLinkTip();
    m_copyLinkTip->popup(anchor);
    pelo::kcc::flushWrite(copyLinkTipKey(), true);
    return true;
}

bool OpenShareTips::isCopyLinkTipShowing() const
{
    return m_copyLinkTip && m_copyLinkTip->isVisible();
}

void OpenShareTips::slot_copyLinkTipCloseBtnClicked()
{
    m_copyLinkTip->close();
    emit copyLinkTipDismissed("close_menucopylink_guidetips");
}

void OpenShareTips::slot_iKnowBtnClicked()
{
    m_copyLinkTip->close();
    emit copyLinkTipDismissed("click_menucopylink_guidetips_iknow");
}
