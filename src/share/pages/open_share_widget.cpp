/*
 * Builds the sharing panel from a header, a link area with the collaboration switch, a set of send
 * and export tiles and the tips. Page data comes in through the ...Changed() methods, which keep
 * the state in members such as m_collaborationOpen and m_componentType and then update the parts
 * from it. Clicks leave as page actions with a usage report, the sharing ones by way of
 * doShareAction(). m_loadingTimer limits a wait, and m_waitsForAnswer and m_rowShowsTimedWait
 * remember what must be undone when it ends. In the popup style the panel closes soon after losing
 * activation.
 */
#include "share/pages/open_share_widget.h"

#include "core/file_types.h"
#include "core/log.h"
#include "core/skin.h"
#include "core/switches.h"
#include "core/widgets/toast_manager.h"
#include "share/common/elide.h"
#include "share/common/group_key.h"
#include "share/common/json_ids.h"
#include "share/common/share_source.h"
#include "share/pages/openshare/header.h"
#include "share/pages/openshare/link_area.h"
#include "share/pages/openshare/link_details.h"
#include "share/pages/openshare/page_style.h"
#include "share/pages/openshare/panel_options.h"
#include "share/pages/openshare/tile_area.h"
#include "share/pages/openshare/tips.h"
#include "share/pages/widgets/page_controls.h"
#include "usagereport/flow_events.h"
#include "usagereport/local_to_cloud_collector.h"
#include "usagereport/open_pane_timing_collector.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/widgets/content_board_dlg.h>
#include <ozmlite/widgets/lite_switch.h>

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QKeyEvent>

using namespace KCloudModuleUtil;
using namespace KNuvShare;
using namespace PageControls;

namespace {

// These times are in milliseconds.
constexpr int loadingTimeLimit = 3000;
constexpr int deactivationDelay = 200;
// Long enough for the switch to be seen to move.
constexpr int switchDelay = 50;
// How long the switch stays on for a form before it goes back by itself.
constexpr int refusedSwitchDelay = 666;
// Of the share switch: a form cannot be shared this way.
constexpr char isFormProperty[] = "bIsFromTypeFile";

bool isOpenedFromDocument()
{
    return currentShareSource() == ShareEnum::RozuraVadiv;
}

// A name without a suffix may be a mere title.
QString documentName(const QString &name, const QString &path)
{
    // The name "Report" with the path "/docs/Report.pdf" gives "Report.pdf", while "Report.pdf" is
    // taken as it is. With no suffix and no path the result is empty, and the name is lost.
    return QFileInfo(name).suffix().isEmpty() ? QFileInfo(path).fileName() : name;
}

int otherUsersOnline(const QJsonObject &link)
{
    const QString self = KZephUtil::instance()->getUserId();
    const QJsonArray users = link["collaboratorInfo"]["data"]["users"].toArray();
    // The user's own entry does not count. Ids are compared as text through idText(). Data without
    // the user list reads as an empty array, which gives 0.
    return std::count_if(users.begin(), users.end(), [&self](const QJsonValue &user) {
        return idText(user["user_id"]) != self && user["status"].toString() == "online";
    });
}

} // namespace

KNuvShareOpenShareWidget::KNuvShareOpenShareWidget(const QString &name, QWidget *parent)
    : KNuvShareOpenShareWidget({}, name, parent)
{
}

KNuvShareOpenShareWidget::KNuvShareOpenShareWidget(const QJsonObject &data, const QString &name,
                                                   QWidget *parent)
    : KNuvSharePageBase(name, parent)
    , m_owner(parent)
{
    const QString fileName = data["fileName"].toString();
    const QString filePath = data["filepath"].toString();
    bool canConvert = false;
    // The type has to be known before buildLayout(), which hands it to the tile area. A title
    // without any suffix takes the type of the running application, but only when the panel was
    // opened from a document. Without a name and a path the type keeps its initial value.
    if (!fileName.isEmpty() || !filePath.isEmpty()) {
        const QString suffix = QFileInfo(documentName(fileName, filePath)).suffix();
        if (!suffix.isEmpty())
            m_componentType = getComponentTypeBySuffix(suffix);
        else if (isOpenedFromDocument())
            m_componentType = getComponentTypeByAppName();
        canConvert = canConvertToOnlineDocument(m_componentType, suffix);
    }

    // Activation and close events of the surrounding dialog go to that window and not to this
    // page, so eventFilter() has to listen there.
    if (parent && qobject_cast<KContentBoardDlg *>(parent->window())) {
        m_dialogWindow = parent->window();
        m_dialogWindow->installEventFilter(this);
    }

    buildLayout(canConvert, data["sharePermission"].toString());
    connectParts();
    slot_skinChanged();
    updateDisplayTexts();
    // Comes after connectParts(), which makes the timer single-shot and sets its 3000 ms. In the
    // V2 mode the timer runs only when shareButtonChanged() asks for it.
    if (!isShareCoopV2())
        m_loadingTimer.start();
}

KNuvShareOpenShareWidget::~KNuvShareOpenShareWidget()
{
    if (m_dialogWindow)
        m_dialogWindow->removeEventFilter(this);
}

void KNuvShareOpenShareWidget::buildLayout(bool canConvert, const QString &sharePermission)
{
    QFont pageFont(KDrawHelper::getSystemMatchFont("Microsoft YaHei"));
    pageFont.setPixelSize(px(14));
    setFont(pageFont);

    m_header = new OpenShareHeader(this, canConvert);
    markTitleBar(m_header);
    m_linkArea = new OpenShareLinkArea(this);
    // The details part is not always present, so it is tested wherever it is used. The text
    // arrives at run time, and tr() returns it unchanged when it has no translation.
    if (OpenShareLinkDetails *details = m_linkArea->details())
        details->setPermissionText(tr(qUtf8Printable(sharePermission)));
    m_sendLabel = new KLiteLabel(this);
    m_sendLabel->setFixedHeight(px(22));
    m_sendLabel->setContentsMargins(px(12, 0, 0, 0));
    OpenShare::setSpyName(m_sendLabel, "lbl_send");
    m_tileArea = new OpenShareTileArea(this, m_componentType);
    m_tips = new OpenShareTips(this);

    QVBoxLayout *column = makeColumn(this, {12, 12, 12, 12}, 4);
    column->addWidget(m_header);
    column->addWidget(m_linkArea);
    column->addStretch();
    column->addWidget(m_sendLabel);
    column->addWidget(m_tileArea);
    // Remembered because pageSize() must then leave out the height of the hidden tiles.
    m_padFileSystem = OpenShare::isPadFileSystem();
    if (m_padFileSystem) {
        m_sendLabel->hide();
        m_tileArea->hide();
    }
}

void KNuvShareOpenShareWidget::connectParts()
{
    using Page = KNuvShareOpenShareWidget;
    connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, this, &Page::slot_skinChanged);

    // The click is reported before the owner closes, while the texts that go into the report are
    // still at hand.
    connect(m_header, &OpenShareHeader::closeClicked, this, [this] {
        slot_closeReport();
        if (m_owner)
            m_owner->close();
    });
    connect(m_header, &OpenShareHeader::settingClicked, this, &Page::slot_settingClicked);

    // The whole row works as a button. On the way back the sharing action runs at once, otherwise
    // the row imitates a click on the switch.
    connect(m_linkArea->shareRow(), &KLiteButton::clicked, this, [this] {
        if (isBackToCollaboration())
            slot_shareClicked();
        else
            slot_simulateSwitchClicked();
    });
    connect(m_linkArea->shareSwitch(), &KLiteSwitch::clicked, this, &Page::slot_switchClicked);
    connect(m_linkArea, &OpenShareLinkArea::escapeClicked, this,
            &Page::slot_escapeModeShareSwitchBtnClicked);
    if (const OpenShareLinkDetails *details = m_linkArea->details())
        connect(details, &OpenShareLinkDetails::clicked, this, &Page::slot_showSwitchTip);
    connect(m_tileArea, &OpenShareTileArea::tileClicked, this, &Page::slot_tileClicked);

    connect(m_tips, &OpenShareTips::startNowClicked, this, &Page::slot_startNowBtnClicked);
    connect(m_tips, &OpenShareTips::copyLinkTipDismissed, this,
            [this](const QString &operation) { reportClick(operation, pageFacts()); });

    // The timer is a member and also a named child, so it can be found by that name. Members are
    // destroyed before the base class deletes its children, so it is not deleted twice.
    m_loadingTimer.setParent(this);
    m_loadingTimer.setObjectName("loadingTimer");
    m_loadingTimer.setSingleShot(true);
    m_loadingTimer.setInterval(loadingTimeLimit);
    connect(&m_loadingTimer, &QTimer::timeout, this, &Page::slot_loadingTimeout);
    m_deactivationTimer.setSingleShot(true);
    m_deactivationTimer.setInterval(deactivationDelay);
    connect(&m_deactivationTimer, &QTimer::timeout, this, &Page::slot_delayDoInformCloseAction);
}

QSize KNuvShareOpenShareWidget::pageSize() const
{
    // The extra heights are added outside px(), so they must already be in pixels. The fixed part
    // is 194 high, or 166 in the popup style.
    const int tiles = m_padFileSystem ? 0 : m_tileArea->extraHeight();
    return px(360, m_analogPopupStyle ? 166 : 194) + QSize(0, m_linkArea->extraHeight() + tiles);
}

void KNuvShareOpenShareWidget::onPageShow()
{
    // The switch text is passed here by hand, because reportDcInfo() adds it by itself only to
    // reports of the type "create".
    if (takeFirstShow())
        reportDcInfo(reportType(), "show", {},
                     {{"coop_switch_text", m_linkArea->shareRow()->text()}});
    // The tip's own report stands for the page's; a tip that cannot show leaves the page's.
    const bool tipShown = m_copyLinkEntrance && !OpenShareTips::wasCopyLinkTipShown()
        && m_tips->showCopyLinkTip(m_linkArea->shownShareRow());
    if (tipShown)
        reportShowEvent("show", "show_menucopylink_guidetips");
    else
        reportPageShow();
}

void KNuvShareOpenShareWidget::reportPageShow()
{
    reportShowEvent({}, {});
}

void KNuvShareOpenShareWidget::setShareSwitchChecked(bool checked)
{
    m_linkArea->setSwitchesChecked(checked);
}

// Imitates the switch for a caller outside the page. The record and the report are made at once
// and only the action waits, so that the switch can be seen to move. Unlike
// slot_simulateSwitchClicked(), it does not start the timing collector.
void KNuvShareOpenShareWidget::simulateSwitchClicked()
{
    setShareSwitchChecked(true);
    if (!m_collaborationOpen)
        recordOpenCooperate("opencooperate");
    // The page is the timer's context, so nothing runs if the page is destroyed in the meantime.
    QTimer::singleShot(switchDelay, this, &KNuvShareOpenShareWidget::doShareAction);
    reportClick(m_collaborationOpen ? "click_return_to_cooperative" : "click_switch_on");
}

void KNuvShareOpenShareWidget::delaySwitchClicked()
{
    QTimer::singleShot(switchDelay, this, &KNuvShareOpenShareWidget::slot_switchClicked);
}

bool KNuvShareOpenShareWidget::isSendFileBtnWaiting() const
{
    const KLiteButton *tile = m_tileArea->tile(OpenShareTile::SendFile);
    return tile && tile->hasWaitingStyle();
}

void KNuvShareOpenShareWidget::setSendFileBtnWaiting(bool waiting)
{
    if (KLiteButton *tile = m_tileArea->tile(OpenShareTile::SendFile))
        tile->setWaitingStyle(waiting);
}

void KNuvShareOpenShareWidget::setSendFileBtnEnabled(bool enabled)
{
    if (KLiteButton *tile = m_tileArea->tile(OpenShareTile::SendFile)) {
        tile->setEnabled(enabled);
        tile->setPainterOpacity(enabled ? 1 : OpenShare::inactiveOpacity);
    }
}

void KNuvShareOpenShareWidget::setExportPureImgPdfBtnWaiting(bool waiting)
{
    if (KLiteButton *tile = m_tileArea->tile(OpenShareTile::ExportPureImagePdf)) {
        tile->setWaitingStyle(waiting);
        tile->setEnabled(!waiting);
    }
}

void KNuvShareOpenShareWidget::sendFileChanged(const QJsonObject &sendFile)
{
    KLiteButton *tile = m_tileArea->tile(OpenShareTile::SendFile);
    // Only the action is taken over here. The tile's text, icon and state follow from the file in
    // updateSendFileTile().
    if (const QString action = sendFile["action"].toString(); tile && !action.isEmpty())
        tile->setProperty(actionProperty, action);
}

void KNuvShareOpenShareWidget::windowStyleChanged(const QJsonObject &style)
{
    if (style.isEmpty())
        return;
    // Besides the header's look, this changes the height in pageSize() and lets scheduleClose()
    // work.
    m_analogPopupStyle = style["analogPopupStyle"].toBool();
    m_header->setAnalogPopupStyle(m_analogPopupStyle);
}

void KNuvShareOpenShareWidget::linkChanged(const QJsonObject &link)
{
    // Only a text changes the state, and "OPEN" counts like "open". Data without the field keeps
    // the state known before, which the lines below then apply again.
    if (const QJsonValue state = link["collaboration_switch"]; state.isString()) {
        m_collaborationOpen = state.toString().compare("open", Qt::CaseInsensitive) == 0;
        // isBackToCollaboration() reads m_collaborationOpen, so the flag has to be set before
        // this.
        m_linkArea->showOnlineCount(isBackToCollaboration() ? otherUsersOnline(link) : 0);
        m_linkArea->shareSwitch()->setChecked(m_collaborationOpen);
    }
    applyCollaborationState(m_collaborationOpen);
    updateSendLinkLiteWidgetLinkInfo(link);
    if (OpenShareLinkDetails *details = m_linkArea->details();
        details && link["link_url"].isString())
        details->setLink(m_collaborationOpen ? link["link_url"].toString() : QString());
}

// There are two looks. On the way back the header has neither badge nor setting button and the row
// offers the return. Otherwise the badge tells the state, and the setting button shows only while
// sharing is open.
void KNuvShareOpenShareWidget::applyCollaborationState(bool open)
{
    m_linkArea->setEscapeBarShown(open);
    if (isBackToCollaboration()) {
        m_header->setBadge(OpenShareHeader::NoBadge);
        m_header->setSettingVisible(false);
        m_linkArea->showBackToCollaboration();
    } else {
        m_header->setBadge(open ? OpenShareHeader::OpenedBadge : OpenShareHeader::NotOpenBadge);
        m_header->setSettingVisible(open);
        m_linkArea->showContentNote();
    }
}

// True only for an open collaboration in the V2 mode when the panel was opened from a document.
// The answer follows m_collaborationOpen, so update that first.
bool KNuvShareOpenShareWidget::isBackToCollaboration() const
{
    return m_collaborationOpen && isShareCoopV2() && isOpenedFromDocument();
}

void KNuvShareOpenShareWidget::updateSendLinkLiteWidgetLinkInfo(const QJsonObject &link)
{
    const QJsonValue text = link["permission_text"];
    if (!m_linkArea->details() || !text.isString())
        return;
    LOG_SHARE("permission text %1", text.toString());
    if (!text.toString().isEmpty())
        m_linkArea->details()->setPermissionText(text.toString());
}

void KNuvShareOpenShareWidget::fileInfoChanged(const QJsonObject &fileInfo)
{
    // updateSendFileTile() uses the tile without testing it, so a panel without that tile has to
    // stop here.
    if (fileInfo.isEmpty() || !m_tileArea->tile(OpenShareTile::SendFile))
        return;
    const QString name =
        documentName(fileInfo["fname"].toString(), fileInfo["filepath"].toString());
    const QString suffix = QFileInfo(name).suffix();
    LOG_SHARE("file name %1", name);

    // doShareAction() reads this property and refuses to share a form.
    m_linkArea->shareSwitch()->setProperty(isFormProperty, suffix == "form");
    m_sendFileSupported = isRegularDocumentSuffix(suffix);
    // A name without a suffix keeps the type found earlier, for example in the constructor. The
    // type and the support flag must both be settled before updateDisplayTexts(), which chooses
    // its wording by them.
    if (!suffix.isEmpty())
        m_componentType = getComponentTypeBySuffix(suffix);
    m_supportedComponentFile = isSupportedComponentFile(suffix, m_componentType);

    updateDisplayTexts();
    m_linkArea->shareSwitch()->show();
    // News of the file must not undo the way back.
    if (isBackToCollaboration())
        m_linkArea->offerWayBack();
    updateSendFileTile(suffix);
    updatePermissionContentText();
    updateTiles(suffix);
}

QString KNuvShareOpenShareWidget::remoteWording() const
{
    return m_supportedComponentFile ? OpenShare::remoteWordingName(m_componentType) : QString();
}

QString KNuvShareOpenShareWidget::displayText(const QString &text, const QString &key,
                                              const QFont &font, int width,
                                              const QString &wording) const
{
    // The text from the remote configuration wins when there is one, and it is shortened in place
    // to the given width. If nothing is left of it, the built-in text is used. The width is given
    // unscaled.
    QString remote = OpenShare::remoteText(key, wording);
    if (remote.isEmpty())
        return text;
    elideText(font, remote, px(width));
    return remote.isEmpty() ? text : remote;
}

void KNuvShareOpenShareWidget::updateDisplayTexts()
{
    const QString wording = remoteWording();
    KLiteLabel *cooperation = m_header->cooperationLabel();
    cooperation->setText(
        displayText(tr("cooperation"), "collaboration_text", cooperation->font(), 280, wording));
    m_sendLabel->setText(displayText(tr("send"), "send_text", m_sendLabel->font(), 280, wording));
    m_linkArea->setSwitchText(displayText(tr("View/Edit with others"), "sharedialog_switch_text",
                                          m_linkArea->shareRow()->textFont(), 245, wording));
}

void KNuvShareOpenShareWidget::updateSendFileTile(const QString &suffix)
{
    KLiteButton *tile = m_tileArea->tile(OpenShareTile::SendFile);
    setSendFileBtnEnabled(m_sendFileSupported);
    if (!m_sendFileSupported && isPomPofSuffix(suffix)) {
        tile->setText(tr("export image"));
        setIcon(tile, "export_img", 20);
    } else if (tile->text().isEmpty()) {
        tile->setText(displayText(tr("send file"), "sharedialog_sendlocal_text", tile->textFont(),
                                  280, remoteWording()));
    }
}

void KNuvShareOpenShareWidget::updatePermissionContentText()
{
    // Only a file of no known component type gets this text, and it replaces whatever the details
    // said before.
    if (!m_linkArea->details() || m_componentType != ComponentNone)
        return;
    m_linkArea->details()->setPermissionText(tr("all can view"));
    LOG_SHARE("m_componentType: %1 change to all can view", m_componentType);
}

void KNuvShareOpenShareWidget::updateTiles(const QString &suffix)
{
    // This relies on the order of the enumeration: the types strictly between ComponentPdf and
    // ComponentCsv count as online only. New values put between those two join them and no longer
    // have their suffix shown on the tiles.
    const bool isOnlineOnly = m_componentType > ComponentPdf && m_componentType < ComponentCsv;
    if (!suffix.isEmpty() && m_componentType != ComponentNone && !isOnlineOnly)
        m_tileArea->showSuffix(suffix);
    // The id may sit at the top of the page data or inside "fileInfo", and either one is enough.
    const bool isCloudFile = !m_pageData.value("fileId").toString().isEmpty()
        || !m_pageData.value("fileInfo")["fileid"].toString().isEmpty();
    m_tileArea->settle(suffix, isCloudFile);
}

void KNuvShareOpenShareWidget::userAclChanged(const QJsonObject &acl)
{
    // In sync-assist mode the rights may come without this one.
    if (!isSyncAssistMode() || acl.contains("download"))
        m_downloadAllowed = acl["download"].toInt() == 1;
    stopLoading();
}

void KNuvShareOpenShareWidget::secureFileChanged(const QJsonObject &secureFile)
{
    m_secureFile = secureFile["secureFile"].toBool();
}

void KNuvShareOpenShareWidget::localPathChanged(const QJsonObject &localPath)
{
    const QString path = localPath["localPath"].toString();
    if (path.isEmpty())
        return;
    // A file with a local path is shown as not yet shared, and there is no link data to wait for,
    // so the loading ends here.
    m_header->setBadge(OpenShareHeader::NotOpenBadge);
    m_linkArea->showContentNote();
    stopLoading();
    updateTiles(QFileInfo(path).suffix());
}

void KNuvShareOpenShareWidget::shareButtonChanged(const QJsonObject &shareButton)
{
    if (shareButton.isEmpty())
        return;
    // The state is taken over before the waiting style is handled, because leaveWaitingStyle()
    // decides by it whether to offer the way back.
    if (shareButton["updateShareSwitchButton"].toBool()) {
        m_collaborationOpen = shareButton["SwitchButtonSetChecked"].toBool();
        setShareSwitchChecked(m_collaborationOpen);
    }

    if (shareButton["weaknetState"].toBool()) {
        m_linkArea->setWaiting(true);
        // A weak network alone only makes the row wait. With this field the wait is also limited
        // to 3000 ms, and the two flags note that an answer is due and that the row shows it.
        if (shareButton["showLoadingErrorToast"].toBool()) {
            m_loadingTimer.start();
            m_waitsForAnswer = true;
            m_rowShowsTimedWait = true;
        }
    } else {
        leaveWaitingStyle();
        if (!isBackToCollaboration())
            stopLoading();
    }
}

// Ends the timer, both flags and the loading ring, but leaves the row's waiting style, which
// leaveWaitingStyle() removes.
void KNuvShareOpenShareWidget::stopLoading()
{
    m_waitsForAnswer = false;
    m_rowShowsTimedWait = false;
    m_loadingTimer.stop();
    m_linkArea->hideLoadingRing();
}

void KNuvShareOpenShareWidget::leaveWaitingStyle()
{
    m_rowShowsTimedWait = false;
    m_linkArea->setWaiting(false);
    // Leaving the waiting style is followed by offering the return again, so that the row can be
    // used for it.
    if (isBackToCollaboration())
        m_linkArea->offerWayBack();
}

void KNuvShareOpenShareWidget::endWaitForAnswer()
{
    // Stops the timer only if shareButtonChanged() started a wait. The timer started in the
    // constructor goes on, and a second call does nothing.
    if (std::exchange(m_waitsForAnswer, false))
        m_loadingTimer.stop();
}

void KNuvShareOpenShareWidget::stopLoadingTimeout()
{
    endWaitForAnswer();
    m_loadingTimer.stop();
    // The user who comes back finds the share row as it was before the wait, ready for another
    // try; an answer that stays on this page sets the row itself.
    if (m_rowShowsTimedWait) {
        leaveWaitingStyle();
        // The switch may have been turned on for the try that was given up, so it goes back to the
        // last known state.
        setShareSwitchChecked(m_collaborationOpen);
    }
}

void KNuvShareOpenShareWidget::slot_loadingTimeout()
{
    stopLoading();
    // A document's panel closes, so its toast must not belong to it.
    const bool closing = isOpenedFromDocument();
    KToastManager::instance()->showToast(
        ToastType::Error, tr("Network exception, please try again later"), closing ? nullptr : this,
        KToastManager::defaultDuration, Qt::Tool, KLiteStyle::dpiScaledPoint(0, closing ? -24 : 6));
    if (closing)
        slot_close();
}

// The checks run in this order: a form is refused before anyone is asked to sign in, and a user
// who is not signed in is sent to the login with the sharing as the next action. The collaboration
// starts only when both tests pass.
void KNuvShareOpenShareWidget::doShareAction()
{
    if (m_linkArea->shareSwitch()->property(isFormProperty).toBool()) {
        QTimer::singleShot(refusedSwitchDelay, this, [this] { setShareSwitchChecked(false); });
        // The toast comes at once, while the switch goes back only after 666 ms.
        pageActionTriggered(ShareEnum::Action_ShowErrorToast, {{"fromTypeFile", true}});
    } else if (!KZephUtil::instance()->isLoggedIn()) {
        pageActionTriggered(ShareEnum::Action_OpenLogin,
                            {{"clickType", "sharedLinkClick"},
                             {"nextAction", enumToString(ShareEnum::Action_StartCollaboration)}});
    } else {
        LOG_SHARE();
        pageActionTriggered(
            ShareEnum::Action_StartCollaboration,
            {{"clickType", m_collaborationOpen ? "backToCollaborationClick" : "sharedLinkClick"}});
    }
}

void KNuvShareOpenShareWidget::slot_shareClicked()
{
    recordOpenCooperate("backtocooperate");
    doShareAction();
    // The badge is read after the action has been triggered. On the way back there is no badge, so
    // the click is reported as a return.
    reportClick(m_header->showsOpenedBadge() ? "click_link" : "click_return_to_cooperative");
}

void KNuvShareOpenShareWidget::slot_switchClicked()
{
    if (!m_collaborationOpen)
        recordOpenCooperate("opencooperate");
    KOpenPaneTimingCollector *timing = KOpenPaneTimingCollector::instance();
    // The timing starts before the action, so that it covers the action too.
    timing->start(m_pageData);
    timing->setAlreadyShared(false);
    timing->reportStart("start", "click switch");
    doShareAction();

    // In the V2 mode the operation is fixed. Otherwise the badge decides between opening sharing
    // and using the existing link.
    const char *classicOperation = m_header->showsOpenedBadge() ? "click_link" : "click_openlink";
    reportClick(isShareCoopV2() ? "click_switch_on" : classicOperation, styleFacts());
}

void KNuvShareOpenShareWidget::slot_simulateSwitchClicked()
{
    // The switch moves first, and 50 ms later the same handler runs as for a real click on it.
    setShareSwitchChecked(true);
    delaySwitchClicked();
}

void KNuvShareOpenShareWidget::slot_escapeModeShareSwitchBtnClicked()
{
    // Stopping makes sense only while collaboration is open, so a click in another state is logged
    // and dropped.
    if (!m_collaborationOpen) {
        LOG_SHARE("error: escape mode cooper switch is clicked, but it's not in escape mode!");
        return;
    }
    pageActionTriggered(ShareEnum::Action_StopCollaboration, {{"clickType", "sharedLinkClick"}});
    reportClick("click_switch_off", styleFacts());
}

void KNuvShareOpenShareWidget::slot_settingClicked()
{
    doShareAction();
    reportClick("click_setting");
}

void KNuvShareOpenShareWidget::slot_closeReport()
{
    reportClick("close_share_panel");
}

void KNuvShareOpenShareWidget::slot_showSwitchTip(const QString &operation)
{
    // An empty operation means that the tip was asked for without a click worth reporting. The
    // showing is reported in both cases.
    if (!operation.isEmpty())
        reportDcInfo("create", "click", operation, styleFacts());
    m_tips->showSwitchTip(m_linkArea->shareSwitch());
    reportDcInfo("create", "show", "share_tips_show");
}

void KNuvShareOpenShareWidget::slot_startNowBtnClicked()
{
    doShareAction();
    reportClick("click_menucopylink_guidetips_startnow", pageFacts());
}

void KNuvShareOpenShareWidget::slot_tileClicked(OpenShareTile tile)
{
    // Each tile triggers its action first and reports afterwards. The export tiles differ only in
    // the two names they pass to exportFile().
    switch (tile) {
    case OpenShareTile::SendFile:
        return sendFile();
    case OpenShareTile::ExportImage:
        return exportFile("exportImgClick", "derive_image");
    case OpenShareTile::ExportPdf:
        return exportFile("exportPdfClick", "derive_pdf");
    case OpenShareTile::ExportPureImagePdf:
        return exportFile("exportPureImgPdfClick", "derive_imagepdf");
    case OpenShareTile::SendToMyDevice:
        pageActionTriggered(ShareEnum::Action_SendFileToMyDevice,
                            {{"clickType", "sendFileToMyDevice"}});
        return reportClick("click_send_device", styleFacts());
    case OpenShareTile::ShareTemplate:
        pageActionTriggered(ShareEnum::Action_ShareDocumentTemplate,
                            {{"clickType", "shareDocumentTemplate"}});
        emit sig_dcInfoReport(reportType(), "click", "share_document_template");
    }
}

void KNuvShareOpenShareWidget::sendFile()
{
    if (!mayHandOutFile()) {
        pageActionTriggered(ShareEnum::Action_ShowErrorToast, {{"canNotSendFile", true}});
        return ShareDataCollectEvents::reportShareFileShow("toast_creator_forbiddownload", {});
    }
    // Nothing in this method ends the waiting style. That takes a later
    // setSendFileBtnWaiting(false).
    setSendFileBtnWaiting(true);
    pageActionTriggered(ShareEnum::Action_SetWidgetResult, {{"clickType", "sendFileClick"}});
    reportClick("click_send_local_file", styleFacts());
}

void KNuvShareOpenShareWidget::exportFile(const char *clickType, const char *operation)
{
    // Refused in the same cases as sendFile(), but with a flag of its own for the toast.
    if (!mayHandOutFile())
        return pageActionTriggered(ShareEnum::Action_ShowErrorToast,
                                   {{"canNotDownloadFile", true}});
    pageActionTriggered(ShareEnum::Action_SetWidgetResult,
                        {{"clickType", clickType}, {"isClickedFromWebPanel", false}});
    emit sig_dcInfoReport(reportType(), "click", operation);
}

bool KNuvShareOpenShareWidget::event(QEvent *event)
{
    // The page and the surrounding dialog may be separate windows. Moving from one to the other is
    // no leaving, so this handler checks the dialog and eventFilter() checks the page.
    if (event->type() == QEvent::WindowDeactivate
        && !(m_dialogWindow && m_dialogWindow->isActiveWindow())) {
        scheduleClose();
    }
    return KNuvSharePageBase::event(event);
}

bool KNuvShareOpenShareWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && !isActiveWindow())
        scheduleClose();
    // A window that is kept for the next request must not fail this one later.
    if (event->type() == QEvent::Close && watched == m_dialogWindow)
        stopLoadingTimeout();
    return KNuvSharePageBase::eventFilter(watched, event);
}

// In the popup style the panel goes when the user turns to something else.
void KNuvShareOpenShareWidget::scheduleClose()
{
    // A second loss of activation within the 200 ms does not extend the delay. While the copy-link
    // tip is showing, the panel stays.
    if (m_analogPopupStyle && !m_deactivationTimer.isActive() && !m_tips->isCopyLinkTipShowing())
        m_deactivationTimer.start();
}

void KNuvShareOpenShareWidget::slot_delayDoInformCloseAction()
{
    slot_close();
}

void KNuvShareOpenShareWidget::keyPressEvent(QKeyEvent *event)
{
    // Alt+F4 goes through slot_close() like the other ways out, and only when no further modifier
    // is held.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier)
        slot_close();
    KNuvSharePageBase::keyPressEvent(event);
}

void KNuvShareOpenShareWidget::paintEvent(QPaintEvent *)
{
    paintThemedBackground(this, OpenShare::pageClass);
}

void KNuvShareOpenShareWidget::slot_skinChanged()
{
    // What lies under a page that paints all of itself is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, KDrawHelper::isBackGroundOpaque(OpenShare::pageClass));
    m_header->applySkin();
    OpenShare::styleCaption(m_sendLabel, KDrawHelper::Prop_Text);
    update();
}

void KNuvShareOpenShareWidget::recordOpenCooperate(const QString &entryType) const
{
    if (entryType.isEmpty())
        return;
    // The same group key goes into the start record and the finish report below, which ties the
    // two together. The start has to be recorded first.
    const QString group = cooperateInfoGroupKey(m_pageData);
    QString fileName = m_pageData["fileName"].toString();
    if (fileName.isEmpty())
        fileName = m_pageData["fileInfo"]["fname"].toString();

    KCooperateInfoCollectLocalToCloud *collector = KCooperateInfoCollectLocalToCloud::instance();
    collector->recordStartInfo(group, fileName, entryType, QDateTime::currentMSecsSinceEpoch());
    collector->reportLocalToCloudFinish(group, false, false, QString("click %1").arg(entryType));
    LOG_SHARE("recordOpenCooperate fileid: %1, entryType: %2", group, entryType);
}

// V2 mode tells only the way back from the rest. Otherwise sync-assist mode has a type of its own.
// Only "create" makes reportDcInfo() add the visible texts.
QString KNuvShareOpenShareWidget::reportType() const
{
    if (isShareCoopV2())
        return isBackToCollaboration() ? "return_to_client" : "create";
    return isSyncAssistMode() ? "scene_panel_share" : "create";
}

QJsonObject KNuvShareOpenShareWidget::styleFacts() const
{
    return {{"style", m_linkArea->details() ? "new_ui_show" : "ui_show"}};
}

QJsonObject KNuvShareOpenShareWidget::pageFacts() const
{
    QJsonObject facts = styleFacts();
    facts.insert("result", "success");
    facts.insert("page", enumToString(ShareEnum::Page_OpenShare));
    facts.insert("source", enumToString(currentShareSource()));
    return facts;
}

void KNuvShareOpenShareWidget::reportDcInfo(const QString &type, const QString &action,
                                            const QString &operation, QJsonObject extra)
{
    // The wording may come from the remote configuration, so the report says what the user saw.
    if (type == "create" && (action == "show" || action == "click")) {
        // insert() replaces an equal key, so the text on screen wins over one passed by the
        // caller.
        extra.insert("collaboration_text", m_header->cooperationLabel()->text());
        extra.insert("coop_switch_text", m_linkArea->shareRow()->text());
        extra.insert("send_text", m_sendLabel->text());
        if (const KLiteButton *tile = m_tileArea->tile(OpenShareTile::SendFile))
            extra.insert("send_local_file_text", tile->text());
    }
    emit sig_dcInfoReport(type, action, operation, extra);
}

void KNuvShareOpenShareWidget::reportClick(const QString &operation, const QJsonObject &extra)
{
    reportDcInfo(reportType(), "click", operation, extra);
}

void KNuvShareOpenShareWidget::reportShowEvent(const QString &action, const QString &operation)
{
    // The type "pageShow" gets no added texts in reportDcInfo(), so pageFacts() is all that this
    // report carries.
    reportDcInfo("pageShow", action, operation, pageFacts());
}
