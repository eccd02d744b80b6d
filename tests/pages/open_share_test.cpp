#include "core/widgets/toast_manager.h"
#include "pages/page_probe.h"
#include "share/common/share_source.h"
#include "share/pages/open_share_widget.h"
#include "share/pages/openshare/tile_area.h"
#include "support/cut_texts.h"
#include "support/journals.h"

#include <ozmlite/widgets/content_board_dlg.h>
#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/lite_popup_widget.h>

#include <QStackedWidget>

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

namespace {

constexpr char sendTile[] = "btn_send_file_not_send";
constexpr char shareRow[] = "btn_sendlink";

// The page in a dialog, moved into a stack as the share windows do it.
struct Panel
{
    explicit Panel(const QString &fileName = "a.docx", const QByteArray &data = "{}")
        : page(new KNuvShareOpenShareWidget({{"fileName", fileName}}, "Page_OpenShare", &window))
        , probe(page)
    {
        page->setPageData({{"fileInfo", QJsonObject{{"fname", fileName}}}});
        page->setPageData(json(data));
        auto *stack = new QStackedWidget;
        stack->addWidget(page);
        window.attachContentWidget(stack);
        probe.show();
    }

    QStringList tiles() const
    {
        QStringList names;
        for (const auto *tile :
             page->findChild<OpenShareTileArea *>()->findChildren<KLiteButton *>()) {
            if (tile->isVisible())
                names << (tile->text().isEmpty() ? tile->accessibleName() : tile->text());
        }
        return names;
    }

    bool showsTip() const
    {
        const auto tips = page->findChildren<KLitePopupWidget *>();
        return std::any_of(tips.begin(), tips.end(), [](QWidget *tip) { return tip->isVisible(); });
    }

    KContentBoardDlg window;
    KNuvShareOpenShareWidget *page;
    PageProbe probe;
};

// Returns once every shorter delay that is pending has run out.
void passTime(int milliseconds)
{
    bool passed = false;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, [&passed] { passed = true; });
    ASSERT_TRUE(waitUntil([&] { return passed; }));
}

} // namespace

TEST(OpenSharePage, FirstRunShowsFiveTilesInTwoRowsAndClosesItsOwner)
{
    configureHost("editionSwitches/StartPageSendMyDeviceDefultSwitch", true);
    Panel panel("a.docx", R"({"windowStyle": {"analogPopupStyle": false}})");
    EXPECT_EQ(panel.page->size(), QSize(360, 497));
    EXPECT_THAT(panel.tiles(),
                ElementsAre("Send file", "Export image", "Export PDF", "Send to my device",
                            "Share as template"));
    EXPECT_GT(panel.probe.button("btn_share_document_template")->y(),
              panel.probe.button(sendTile)->geometry().bottom());

    panel.probe.click("Close");
    EXPECT_THAT(panel.probe.takeEvents(), ElementsAre("create/click/close_share_panel"));
    EXPECT_FALSE(panel.window.isVisible());
}

TEST(OpenSharePage, TilesSuitTheDocument)
{
    const std::pair<QString, QStringList> cases[] = {
        {"a.pdf", {"Send file", "Export image", "Export image-only PDF"}},
        {"a.csv", {"Send file", "Export image", "Export PDF"}},
        {"a.txt", {"Send file", "Share as template"}},
        {"a.zip", {"Send file"}},
        {"a.pom", {"Export image"}},
    };
    for (const auto &[fileName, tiles] : cases)
        EXPECT_EQ(Panel(fileName).tiles(), tiles) << qPrintable(fileName);
}

TEST(OpenSharePage, DownloadBanStopsSendingAndExportingButNotTheTemplate)
{
    Panel panel("a.docx", R"({"userAcl": {"read": 1}})");
    panel.probe.click("btn_export_pdf");
    EXPECT_EQ(panel.probe.lastData(),
              json(R"({"clickType": "exportPdfClick", "isClickedFromWebPanel": false})"));
    EXPECT_THAT(panel.probe.takeEvents(),
                ElementsAre("Action_SetWidgetResult", "create/click/derive_pdf"));

    for (const char *ban : {R"({"userAcl": {"download": 0}})",
                            R"({"userAcl": {"download": 1}, "secureFile": true})"}) {
        panel.page->setPageData(json(ban));
        panel.probe.click(sendTile);
        EXPECT_EQ(panel.probe.lastData(), json(R"({"canNotSendFile": true})"));
        panel.probe.click("btn_export_img");
        panel.probe.click("btn_share_document_template");
        EXPECT_THAT(panel.probe.takeEvents(),
                    ElementsAre("Action_ShowErrorToast", "Action_ShowErrorToast",
                                "Action_ShareDocumentTemplate",
                                "create/click/share_document_template"));
        EXPECT_FALSE(panel.page->isSendFileBtnWaiting());
    }
}

TEST(OpenSharePage, SendTileWaitsAndRecovers)
{
    Panel panel;
    panel.probe.click(sendTile);
    EXPECT_TRUE(panel.page->isSendFileBtnWaiting());
    EXPECT_EQ(panel.probe.lastExtra()["send_local_file_text"], "Send file");

    panel.page->setSendFileBtnEnabled(false);
    panel.page->setSendFileBtnEnabled(true);
    EXPECT_EQ(qobject_cast<KLiteButton *>(panel.probe.button(sendTile))->painterOpacity(), 1);
}

TEST(OpenSharePage, RowAndSwitchEachStartCollaborationOnce)
{
    for (const char *control : {shareRow, "share_switch"}) {
        Panel panel;
        panel.probe.click(control);
        passTime(100);
        EXPECT_THAT(panel.probe.takeEvents(),
                    ElementsAre("Action_StartCollaboration", "create/click/click_switch_on"));
        EXPECT_TRUE(panel.probe.button("share_switch")->isChecked());
    }
}

TEST(OpenSharePage, LogsItsStepsUnderTheShareTag)
{
    Panel panel("a.docx", R"({"fileId": "42"})");
    panel.probe.click("share_switch");
    ASSERT_TRUE(panel.probe.waitFor("Action_StartCollaboration"));
    EXPECT_THAT(
        loggedLines(),
        IsSupersetOf({"[newShare2022] KNuvShareOpenShareWidget::fileInfoChanged file name a.docx",
                      "[newShare2022] KNuvShareOpenShareWidget::recordOpenCooperate "
                      "recordOpenCooperate fileid: 42, entryType: opencooperate",
                      "[newShare2022] KNuvShareOpenShareWidget::doShareAction "}));
}

TEST(OpenSharePage, BackToCollaborationStartsItOnceAndTheEscapeBarStopsIt)
{
    KNuvShare::setCurrentShareSource(ShareEnum::RozuraVadiv);
    Panel panel("a.docx", R"({"link": {"collaboration_switch": "OPEN", "collaboratorInfo": {"data":
        {"users": [{"user_id": "100", "status": "online"}, {"user_id": "7", "status": "online"},
                   {"user_id": "8", "status": "offline"}]}}}})");
    EXPECT_THAT(panel.probe.texts(), Contains("others: 1 online"));

    panel.probe.click("Back to collaboration");
    passTime(100);
    EXPECT_EQ(panel.probe.lastData()["clickType"], "backToCollaborationClick");
    panel.probe.click("escape_share_switch");
    EXPECT_THAT(panel.probe.takeEvents(),
                ElementsAre("Action_StartCollaboration",
                            "return_to_client/click/click_return_to_cooperative",
                            "Action_StopCollaboration", "return_to_client/click/click_switch_off"));
}

// The narrow layout that a language chooses, filled with the longer texts that stand in for its
// own.
TEST(OpenSharePage, NarrowLayoutOfALanguageMakesRoomForTheTextsItIsGiven)
{
    configureHost("application/language", "zh_CN");
    configureHost("application/international", false);
    KNuvShare::setCurrentShareSource(ShareEnum::RozuraVadiv);
    Panel closed("a.docx", R"({"link": {"permission_text": "Company members can write"}})");
    // Too long for its row, the permission is shortened as in the international layout.
    EXPECT_THAT(closed.probe.texts(), Contains("Company members c…"));
    EXPECT_THAT(cutTexts(&closed.window), testing::IsEmpty());

    // The tip that asks to turn sharing on ends where the switch does.
    closed.probe.click("Copy link");
    const auto tips = closed.page->findChildren<KLitePopupWidget *>();
    const auto tip =
        std::find_if(tips.begin(), tips.end(), [](QWidget *w) { return w->isVisible(); });
    ASSERT_NE(tip, tips.end());
    const QWidget *shareSwitch = closed.probe.button("share_switch");
    EXPECT_LE((*tip)->geometry().right(),
              shareSwitch->mapToGlobal(shareSwitch->rect().topRight()).x());

    Panel panel("a.docx", R"({"link": {"collaboration_switch": "OPEN"}})");
    const QStringList texts = panel.probe.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString &text) {
        return text.startsWith("In local editing");
    }));
    EXPECT_THAT(cutTexts(&panel.window), testing::IsEmpty());
}

TEST(OpenSharePage, FormsAreRefusedAndStrangersSignInFirst)
{
    Panel form("a.form");
    form.probe.click("share_switch");
    EXPECT_EQ(form.probe.lastData(), json(R"({"fromTypeFile": true})"));
    EXPECT_TRUE(waitUntil([&] { return !form.probe.button("share_switch")->isChecked(); }));

    configureHost("account/signedIn", false);
    Panel panel;
    panel.probe.click("share_switch");
    EXPECT_THAT(panel.probe.takeEvents(), Contains("Action_OpenLogin"));
    EXPECT_EQ(panel.probe.lastData()["nextAction"], "Action_StartCollaboration");
}

TEST(OpenSharePage, RemoteWordingAppliesToItsApplicationOnly)
{
    configureHost("remoteConfiguration/60/44367/sharedialog_switch_text_qz", "Edit together");
    EXPECT_EQ(Panel("a.xlsx").probe.button(shareRow)->text(), "Edit together");
    EXPECT_EQ(Panel("a.docx").probe.button(shareRow)->text(), "View/Edit with others");
}

TEST(OpenSharePage, DocumentPanelThatHearsNothingGivesUp)
{
    useClassicShareDialog();
    KNuvShare::setCurrentShareSource(ShareEnum::RozuraVadiv);
    Panel answered("a.docx", R"({"localPath": "/a.docx"})");
    Panel unanswered;
    ASSERT_TRUE(unanswered.probe.waitFor("Action_PageClose"));
    EXPECT_TRUE(KToastManager::instance()->currentToast());
    EXPECT_THAT(answered.probe.takeEvents(), Not(Contains("Action_PageClose")));
}

// The share button's wait ends on another page when its answer leads there, or when the window
// shows another page itself. The user who comes back finds the row as it was before the wait.
TEST(OpenSharePage, WaitThatEndsOnAnotherPageLeavesNoWaitingRowBehind)
{
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered" : "left");
        Panel panel;
        const auto *row = qobject_cast<KLiteButton *>(panel.probe.button(shareRow));
        const QAbstractButton *shareSwitch = panel.probe.button("share_switch");
        const auto *timer = panel.page->findChild<QTimer *>("loadingTimer");
        panel.probe.click("share_switch");
        panel.page->setPageData(
            json(R"({"shareButton": {"weaknetState": true, "showLoadingErrorToast": true}})"));
        ASSERT_TRUE(row->hasWaitingStyle() && shareSwitch->isHidden() && timer->isActive());

        if (answered) {
            panel.page->endWaitForAnswer();
            EXPECT_FALSE(timer->isActive());
            // The answer's own data may still set the row.
            EXPECT_TRUE(row->hasWaitingStyle());
        }
        panel.page->stopLoadingTimeout();
        EXPECT_FALSE(timer->isActive());
        EXPECT_FALSE(row->hasWaitingStyle());
        EXPECT_FALSE(shareSwitch->isHidden());
        EXPECT_FALSE(shareSwitch->isChecked());
    }
}

// From the copy-link entrance, the tip points at the share row, or at the escape bar that stands in
// for it in a collaboration. Either the tip tells of the page's showing, or the page itself does.
TEST(OpenSharePageOnDesktop, CopyLinkTipFindsWhatStandsInForTheShareRowAndThePageShowIsAlwaysTold)
{
    Panel panel("a.docx", R"({"link": {"collaboration_switch": "OPEN"}})");
    ASSERT_TRUE(panel.probe.button("escape_share_switch")->isVisible());
    ASSERT_TRUE(panel.probe.button(shareRow)->isHidden());
    panel.probe.takeEvents();

    panel.page->setCopyLinkEntrance(true);
    panel.page->onPageShow();
    EXPECT_TRUE(panel.showsTip());
    EXPECT_THAT(panel.probe.takeEvents(), Contains("pageShow/show/show_menucopylink_guidetips"));

    // Once shown, the tip does not come again, and the page tells of its own showing.
    panel.page->onPageShow();
    EXPECT_THAT(panel.probe.takeEvents(), Contains("pageShow//"));
}

TEST(OpenSharePageOnDesktop, PopupStyleClosesForAnotherWindowButNotForItsOwnTips)
{
    Panel panel("a.docx", R"({"windowStyle": {"analogPopupStyle": true}})");
    ASSERT_TRUE(waitUntil([&] { return panel.window.isActiveWindow(); }));

    panel.page->setCopyLinkEntrance(true);
    panel.page->onPageShow();
    EXPECT_TRUE(panel.showsTip());
    passTime(500);
    panel.probe.click("I know");
    panel.page->onPageShow();
    EXPECT_FALSE(panel.showsTip());
    panel.probe.click("Copy link");
    EXPECT_TRUE(panel.showsTip());
    passTime(500);
    EXPECT_THAT(panel.probe.takeEvents(),
                ElementsAre("create/show/", "pageShow/show/show_menucopylink_guidetips",
                            "create/click/click_menucopylink_guidetips_iknow", "pageShow//",
                            "create/click/click_copylink", "create/show/share_tips_show"));

    QWidget other;
    other.show();
    other.activateWindow();
    EXPECT_TRUE(panel.probe.waitFor("Action_PageClose"));
}
