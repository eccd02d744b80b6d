#include "core/widgets/toast_manager.h"
#include "pages/page_probe.h"
#include "share/common/share_source.h"
#include "share/pages/guide_widget.h"
#include "share/pages/no_share_widget.h"
#include "share/pages/personal_share_widget.h"
#include "share/pages/receive_share_widget.h"
#include "share/pages/widgets/mouse_follow_remind_widget.h"
#include "share/pages/widgets/permission_popup_widget.h"
#include "support/journals.h"
#include "support/sync_service.h"

#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/movie_label.h>
#include <pelo/settings.h>

#include <QApplication>
#include <QJsonArray>
#include <QTextDocumentFragment>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

void enter(QWidget *widget)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(widget, &event);
}

qreal opacityOf(QAbstractButton *button)
{
    return qobject_cast<KLiteButton *>(button)->painterOpacity();
}

class PersonalPage : public testing::Test
{
protected:
    PersonalPage()
    {
        page.setPageData(linkPageData());
        probe.show();
    }

    void offerPermissions()
    {
        page.setPageData(json(R"({"permissions": {"visible": true, "list": [
            {"text": "read", "range": "anyone", "permission": "read", "status": "open", "enable": true},
            {"text": "write", "range": "anyone", "permission": "write", "status": "open", "enable": true},
            {"text": "nobody", "status": "close"}]}})"));
    }

    QStringList ticked() const
    {
        QStringList texts;
        for (const QAbstractButton *button : page.findChildren<QAbstractButton *>()) {
            if (button->isChecked())
                texts << button->text();
        }
        return texts;
    }

    KNuvSharePersonalShareWidget page{"Page_PersonalShare", nullptr};
    PageProbe probe{&page};
};

} // namespace

TEST(NoSharePage, ClicksBecomeActionsAndTheSizeFollowsItsRows)
{
    SyncService service;
    KNuvShareNoShareWidget page("Page_NoShare", nullptr);
    PageProbe probe(&page);
    page.setPageData(linkPageData());
    page.setPageData(linkPageData());
    probe.show();
    EXPECT_EQ(page.size(), QSize(460, 326));
    EXPECT_EQ(probe.texts().count("QQ"), 1);

    probe.click("btn_share");
    probe.click("btn_send_file");
    probe.click("btn_qq");
    EXPECT_THAT(probe.takeEvents(),
                ElementsAre("Action_OpenShare", "create/click/click_openshare", "Action_SendFile",
                            "create/click/click_send_local_file", "Action_QQ",
                            "create/click/click_QQ"));
    EXPECT_EQ(probe.lastData(),
              json(R"({"action": "Action_OpenShare", "clickText": "copy link"})"));

    KNuvShare::setCurrentShareSource(ShareEnum::RozuraVadiv_ToolStyle);
    page.setPageData(json(R"({"sendFile": {"text": "x"}, "source": "tool", "link": {}})"));
    EXPECT_EQ(page.pageSize(), QSize(460, 234));
    EXPECT_FALSE(probe.button("btn_close")->isVisible());
    EXPECT_THAT(probe.texts(), Contains("https://docs.example"));
}

TEST(NoSharePage, GuideGreetsAUserWithoutLinksUntilDismissed)
{
    SyncService service;
    KNuvShareNoShareWidget page("Page_NoShare", nullptr);
    PageProbe probe(&page);
    page.setPageData(linkPageData());
    probe.show();
    page.move(0, 0);
    ASSERT_TRUE(waitUntil([&] { return page.findChild<KNuvShareGuideWidget *>(); }));
    auto *guide = page.findChild<KNuvShareGuideWidget *>();
    QWidget *body = probe.button("btn_share")->parentWidget()->parentWidget();

    enter(body);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_GT(guide->x(), page.geometry().right());
    EXPECT_TRUE(guide->findChild<KMovieLabel *>()->movie());
    EXPECT_EQ(lastUsageEvent("share_file_guide_show")["apptype"], "nuv");

    probe.click("No more reminders");
    page.hide();
    page.show();
    enter(body);
    EXPECT_FALSE(guide->isVisible());
    EXPECT_THAT(probe.takeEvents(), ElementsAre("guide/show/", "guide/click/click_close"));
}

TEST(ReceivePage, CreatorsNameIsNotMarkup)
{
    KNuvShareReceiveShareWidget page("Page_ReceiveShare", nullptr);
    PageProbe probe(&page);
    probe.show();
    page.setPageData(json(R"({"text": {"share_context": "By %4", "share_context2": "<b>x</b>",
                                       "share_context3": "a&b"}})"));
    page.setPageData(json(R"({"text": {"share_context": "incomplete"}})"));
    // The name is also set apart from the sentence around it.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(probe.texts().first()).toPlainText(),
              QString("By %4 %1<b>x</b>%2 a&b").arg(QChar(0x2068), QChar(0x2069)));
}

TEST(ReceivePage, ExpiredLinkGreysTheApplicationsAndOffersNoCopy)
{
    KNuvShareReceiveShareWidget page("Page_ReceiveShare", nullptr);
    PageProbe probe(&page);
    QJsonObject data = linkPageData();
    data["link"] = json(R"({"expired": true, "link_url": "u"})");
    page.setPageData(data);
    probe.show();
    EXPECT_EQ(page.size(), QSize(460, 282));
    EXPECT_FALSE(probe.button("btn_send_file")->isVisible());

    EXPECT_EQ(opacityOf(probe.button("btn_wechat")), 0.3);
    probe.click("btn_wechat");
    EXPECT_EQ(probe.lastData(), json(R"({"fname": "Quarterly plan.docx", "fileid": "100",
        "action": "Action_CopyLink", "expired": true, "linkUrl": "u", "PermissonActionText": ""})"));

    page.setPageData(linkPageData());
    EXPECT_EQ(opacityOf(probe.button("btn_wechat")), 1);
    probe.click("btn_wechat");
    EXPECT_EQ(probe.lastData()["clickText"], "copy link");
}

TEST_F(PersonalPage, RefusedPermissionIsNotLeftTicked)
{
    probe.click("btn_permission");
    offerPermissions();
    const auto *popup = page.findChild<KPermissionPopupWidget *>();
    EXPECT_EQ(popup->size(), QSize(163, 92));
    probe.click("write");
    EXPECT_FALSE(popup->isVisible());
    EXPECT_THAT(probe.takeEvents(),
                ElementsAre("Action_SelectPermisson", "Action_SetPermisson",
                            "share/click/permission_public_write"));
    EXPECT_EQ(probe.lastData(), json(R"({"permission": "write", "range": "anyone",
                                         "status": "open", "oriStatus": "open"})"));

    probe.click("btn_permission");
    EXPECT_THAT(probe.takeEvents(), IsEmpty());
    EXPECT_THAT(ticked(), ElementsAre("read"));

    probe.click("write");
    page.setPageData(json(R"({"link": {"status": "close", "range": "anyone"}})"));
    probe.click("btn_permission");
    EXPECT_THAT(ticked(), ElementsAre("nobody"));
}

TEST_F(PersonalPage, DisabledChoiceExplainsItselfWhileThePopupShows)
{
    offerPermissions();
    enter(probe.button("nobody"));
    const auto *reminder = page.findChild<KNuvShareMouseFollowRemindWidget *>();
    ASSERT_TRUE(reminder && reminder->isVisible());
    page.hide();
    EXPECT_FALSE(reminder->isVisible());
}

TEST_F(PersonalPage, LinkOfAToastSendsItsTrigger)
{
    page.setPageData(json(R"({"toast": {"text": "Expired", "clickText": "Reopen",
        "trigger": {"action": "Action_OpenShare", "data": {"id": 7}}}})"));
    probe.click("Reopen");
    ASSERT_TRUE(probe.waitFor("Action_OpenShare"));
    EXPECT_THAT(probe.takeEvents(),
                ElementsAre("link_expired/click/click_toast_openlink", "Action_OpenShare"));
    EXPECT_EQ(probe.lastData(), json(R"({"id": 7})"));
}

TEST_F(PersonalPage, AvatarsThatDoNotLoadAreSkipped)
{
    const QString picture = pelo::profile::path("avatar.png");
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    QJsonArray list;
    for (const QString &icon : {picture, QString("missing.png"), writeFile("broken.png"), picture})
        list << QJsonObject{{"icon", icon}};

    page.setPageData({{"collaborators", QJsonObject{{"count", 5}, {"list", list}}}});
    EXPECT_EQ(probe.button("btn_collaborators")->iconSize(), QSize(34, 20));
    EXPECT_EQ(probe.button("btn_collaborators")->text(), "5 people");
}

TEST(PersonalPageOfAForm, HasNeitherPermissionsNorAFileToSend)
{
    pelo::KNUVCloudSettings().setValue("usercenter/share/sendfileVisible", true);
    KNuvSharePersonalShareWidget page("Page_PersonalShare", nullptr);
    EXPECT_EQ(page.pageSize(), QSize(460, 368));
    page.setPageData(json(R"({"fileInfo": {"fname": "poll.FORM"}})"));
    EXPECT_EQ(page.pageSize(), QSize(460, 282));
}
