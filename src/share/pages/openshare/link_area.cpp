/*
 * Builds the card with the share row and the notes below it, and decides which of them show as
 * sharing changes state. The escape bar and the details are optional: they are made at
 * construction or not at all, and their pointers stay null where they are absent. extraHeight() is
 * worked out from what is hidden at that moment, so an earlier result goes stale after
 * setEscapeBarShown(), offerWayBack() or showBackToCollaboration(). Nothing here clears
 * m_offersWayBack once it is set.
 */
#include "share/pages/openshare/link_area.h"

#include "core/switches.h"
#include "share/pages/openshare/link_details.h"
#include "share/pages/openshare/page_style.h"
#include "share/pages/openshare/panel_options.h"
#include "share/pages/widgets/page_controls.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_content_label.h>
#include <ozmlite/widgets/lite_progress_ring.h>
#include <ozmlite/widgets/lite_switch.h>
#include <ozmlite/widgets/lite_widget.h>
#include <pelo/i18n.h>

using namespace PageControls;

// The card has to come before the notes, because createNotes() looks at m_details to decide
// whether the content note starts hidden.
OpenShareLinkArea::OpenShareLinkArea(QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = makeColumn(this, {}, 4);
    column->addWidget(createCard());
    createNotes();
    column->addWidget(m_contentLabel);
    column->addWidget(m_statusWarning);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QWidget *OpenShareLinkArea::createCard()
{
    auto *card = new KLiteWidget(this);
    card->applyThemeClass(OpenShare::theme("sendFileLiteWidget"));
    QVBoxLayout *rows = makeColumn(card);
    if (KCloudModuleUtil::isCloseCoopInEscapeModeSharePanelEnable())
        rows->addWidget(createEscapeBar(card));
    rows->addWidget(createShareRow(card));
    // isRedesignOn() is false for a company account, so the details made here are those of a
    // personal one.
    if (OpenShare::isRedesignOn()) {
        m_details = new OpenShareLinkDetails(card, KZephUtil::instance()->isCompanyAccount());
        rows->addWidget(m_details);
    }
    return card;
}

KLiteButton *OpenShareLinkArea::createShareRow(QWidget *card)
{
    // The row has no text yet; setSwitchText() or offerWayBack() supplies it. Its layout begins
    // with a stretch, so the widgets added below line up at the right in this order.
    m_shareRow = OpenShare::makeCardRow(card, "sendLink", "btn_sendlink", "share_cooperation", {});

    if (!KCloudModuleUtil::isShareCoopV2()) {
        m_loadingRing = new KLiteProgressRing(m_shareRow, KLiteProgressRing::Rotating);
        m_loadingRing->applyThemeClass("shareSendLinkProgressRingTheme");
        m_loadingRing->setFixedSize(px(16, 16));
        m_loadingRing->setRadius(px(8));
        m_loadingRing->setBorderWidth(px(2));
        m_loadingRing->setWaitingTailStyle(true);
        m_shareRow->layout()->addWidget(m_loadingRing);
    }

    m_shareSwitch = new KLiteSwitch(m_shareRow);
    OpenShare::setSpyName(m_shareSwitch, "share_switch");
    m_shareRow->layout()->addWidget(m_shareSwitch);

    m_onlineLabel = new KLiteContentLabel(m_shareRow);
    m_onlineLabel->applyThemeClass(OpenShare::theme("contentLabel"));
    m_onlineLabel->setFixedHeight(px(18));
    m_onlineLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_onlineLabel->hide();
    m_shareRow->layout()->addWidget(m_onlineLabel);
    return m_shareRow;
}

QWidget *OpenShareLinkArea::createEscapeBar(QWidget *card)
{
    m_escapeBlock = new QWidget(card);
    m_escapeBlock->hide();
    m_escapeBar = OpenShare::makeCardRow(m_escapeBlock, "sendLink", "btn_escape_shares_witch_bar",
                                         "share_cooperation", {});
    m_escapeSwitch = new KLiteSwitch(m_escapeBar);
    OpenShare::setSpyName(m_escapeSwitch, "escape_share_switch");
    m_escapeSwitch->setFixedSizeLength(px(28));
    m_escapeSwitch->setToggleAnimationDuration(0);
    m_escapeBar->layout()->addWidget(m_escapeSwitch);
    connect(m_escapeBar, &KLiteButton::clicked, this, &OpenShareLinkArea::escapeClicked);
    connect(m_escapeSwitch, &KLiteSwitch::clicked, this, &OpenShareLinkArea::escapeClicked);

    m_escapeSeparator = OpenShare::makeSeparator(m_escapeBlock);
    QVBoxLayout *column = makeColumn(m_escapeBlock);
    column->addWidget(m_escapeBar);
    column->addWidget(m_escapeSeparator);
    return m_escapeBlock;
}

void OpenShareLinkArea::createNotes()
{
    m_contentLabel = makeLabel(this, OpenShare::theme("contentLabel"), 16,
                               OpenShare::tr("All members can see the latest document content"));
    OpenShare::setSpyName(m_contentLabel, "content_label");
    m_contentLabel->setContentsMargins(px(12, 0, 0, 0));
    m_contentLabel->setHidden(m_details);

    m_statusWarning = new KLiteContentLabel(this);
    m_statusWarning->applyThemeClass(OpenShare::theme("contentLabel_status"));
    m_statusWarning->setIcon(KDrawHelper::loadIcon("warn_normal", this));
    m_statusWarning->setIconSize(px(12, 12));
    const QString warning =
        OpenShare::tr("In local editing, simultaneous edits may overwrite content. Please return "
                      "to collaboration promptly");
    m_statusWarning->setText(warning);
    m_statusWarning->setContentsMargins(px(12, 0, 0, 0));
    m_statusWarning->textLabel()->setFixedLineHeight(px(14));
    m_statusWarning->setFixedHeight(px(14));
    // A language of the one-line layout may still be given a text that is longer than its own.
    constexpr int textAreaWidth = 300;
    const int oneLine = KDrawHelper::textAdvance(warning, m_statusWarning->textLabel()->font());
    // Two lines of 14 need 28, which the height of 30 holds. A text 310 wide exceeds the 300 of
    // the text area and gets that height; one of 290 keeps 14, unless the interface is
    // international.
    if (pelo::i18n::internationalUi() || oneLine > px(textAreaWidth)) {
        m_statusWarning->setFixedHeight(px(30));
        m_statusWarning->setTextAreaWidth(px(textAreaWidth));
    }
    m_statusWarning->hide();
}

int OpenShareLinkArea::extraHeight() const
{
    // The details take the place of the note.
    constexpr int noteHeight = 20;
    int height = 0;
    // A personal account's details are 155 high: two rows of 45 with their separators, and one of
    // 65. Less the 20 of the note, that adds 135. isHidden() reads the widget's own flag, so this
    // also works before the page is shown.
    if (m_details && !m_details->isHidden())
        height += px(m_details->blockHeight() - noteHeight);
    // A bar that has replaced the share row leaves the number of rows as it was, so it adds height
    // only when both show.
    if (m_escapeBlock && !m_escapeBlock->isHidden() && !m_shareRow->isHidden())
        height += px(OpenShare::rowHeight);
    return height;
}

void OpenShareLinkArea::setSwitchText(const QString &text)
{
    m_shareRow->setText(text);
    if (m_escapeBar)
        m_escapeBar->setText(text);
}

void OpenShareLinkArea::setSwitchesChecked(bool checked)
{
    m_shareSwitch->setChecked(checked);
    if (m_escapeSwitch)
        m_escapeSwitch->setChecked(checked);
}

void OpenShareLinkArea::setEscapeBarShown(bool shown)
{
    if (!m_escapeBlock)
        return;
    m_escapeBlock->setVisible(shown);
    // The bar's switch is on when the bar appears and off when it goes, whatever
    // setSwitchesChecked() set before.
    m_escapeSwitch->setChecked(shown);
    placeShareRow();
}

// Two rows of one text, both switched on, would leave the user to guess which one stops sharing.
void OpenShareLinkArea::placeShareRow()
{
    // Callers make sure that the escape block exists, since the separator is used below without a
    // test. Once the share row is the way back, it shows beneath the bar, with the separator
    // between them.
    const bool standsIn = m_escapeBlock && !m_escapeBlock->isHidden() && !m_offersWayBack;
    m_shareRow->setHidden(standsIn);
    m_escapeSeparator->setHidden(standsIn);
}

QWidget *OpenShareLinkArea::shownShareRow() const
{
    // Without an escape block the share row is returned even while hidden, so the result is not
    // null.
    return m_shareRow->isHidden() && m_escapeBlock ? m_escapeBlock : m_shareRow;
}

void OpenShareLinkArea::showContentNote()
{
    // This can also hide the note: it stays away while the details exist or the warning shows.
    m_contentLabel->setHidden(m_details || !m_statusWarning->isHidden());
}

void OpenShareLinkArea::showOnlineCount(int others)
{
    m_onlineLabel->setText(OpenShare::tr("other") + QString::number(others)
                           + OpenShare::tr("online"));
    m_onlineLabel->setVisible(others > 0);
}

void OpenShareLinkArea::hideLoadingRing()
{
    if (m_loadingRing)
        m_loadingRing->hide();
}

void OpenShareLinkArea::setWaiting(bool waiting)
{
    m_shareRow->setAlignment(waiting ? Qt::AlignHCenter : Qt::AlignLeft);
    m_shareRow->setWaitingStyle(waiting);
    // A call with false shows the switch again, so offerWayBack(), which hides it, has to come
    // after the wait has ended.
    m_shareSwitch->setHidden(waiting);
}

void OpenShareLinkArea::offerWayBack()
{
    m_shareRow->setText(OpenShare::tr("back to collaboration"));
    setIcon(m_shareRow, "arrow_left_tail", 16);
    m_shareSwitch->hide();
    // The flag has to be set before placeShareRow() runs, or a visible escape bar would keep the
    // new way back hidden.
    m_offersWayBack = true;
    if (m_escapeBlock)
        placeShareRow();
}

void OpenShareLinkArea::showBackToCollaboration()
{
    offerWayBack();
    m_shareRow->applyThemeClass(OpenShare::theme("sendLink_status"));
    m_contentLabel->hide();
    m_statusWarning->show();
    if (m_details)
        m_details->hide();
}
