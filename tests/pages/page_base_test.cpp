#include "core/widgets/toast_manager.h"
#include "pages/page_probe.h"
#include "share/pages/open_share_widget.h"
#include "share/pages/send_physical_file.h"
#include "support/heap_bytes.h"
#include "support/sync_service.h"

#include <QPushButton>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class RecordingPage : public KNuvSharePageBase
{
public:
    RecordingPage()
        : KNuvSharePageBase("Page_Test", nullptr)
    {
    }

    using KNuvSharePageBase::registerButton;

    QSize pageSize() const override { return {400, 300}; }
    void textChanged(const QJsonObject &value) override { received << value; }
    void linkChanged(const QJsonObject &value) override { received << value; }
    void localPathChanged(const QJsonObject &value) override { received << value; }

    QList<QJsonObject> received;
};

} // namespace

TEST(PageBase, HandlersGetObjectsInKeyOrderAndActionsCarryAllData)
{
    RecordingPage page;
    PageProbe probe(&page);
    page.setPageData(
        json(R"({"text": {"title": "a"}, "localPath": "/a", "link": [1], "page": "x", "own": 7})"));
    EXPECT_THAT(
        page.received,
        ElementsAre(QJsonObject(), json(R"({"localPath": "/a"})"), json(R"({"title": "a"})")));

    page.pageActionTriggered(ShareEnum::Action_CopyLink, {{"id", 1}});
    page.pageActionTriggered(QString());
    page.pageActionTriggered(ShareEnum::Action_Retry);
    EXPECT_THAT(probe.takeEvents(), ElementsAre("Action_CopyLink", "Action_Retry"));
    EXPECT_EQ(probe.lastMessage(), json(R"({"text": {"title": "a"}, "localPath": "/a", "link": [1],
        "own": 7, "page": "Page_Test", "trigger": {"action": "Action_Retry"}})"));
}

// Page data may come with keys of any length, which pages ask about again and again.
TEST(PageBase, WhatIsKeptOfUnknownKeysStaysWithinItsBound)
{
    constexpr int keys = 100;
    constexpr int length = 256 * 1024;
    constexpr qint64 bound = 1 << 20;
    const qint64 before = heapBytes();
    {
        RecordingPage page;
        QJsonObject data;
        for (int index = 0; index < keys; ++index)
            data.insert(QString(length, QChar('a' + index % 26)) + QString::number(index), index);
        page.setPageData(data);
    }
    const qint64 growth = heapBytes() - before;
    std::printf("the heap grew by %lld bytes for %d keys of %d characters\n", growth, keys, length);
    EXPECT_LT(growth, bound);
}

TEST(PageBase, DisableListIsCompleteAndFollowsRenames)
{
    RecordingPage page;
    QPushButton first(&page);
    QPushButton second(&page);
    auto gone = std::make_unique<QPushButton>(&page);
    page.registerButton(&first, "first");
    page.registerButton(&second, "old");
    page.registerButton(&second, "second");
    page.registerButton(gone.get(), "gone");
    gone.reset();

    page.setPageData(json(R"({"disableButton": {"list": ["first", "old", "gone"]}})"));
    EXPECT_FALSE(first.isEnabled());
    EXPECT_TRUE(second.isEnabled());
    page.setPageData(json(R"({"disableButton": {"list": ["second"]}})"));
    EXPECT_TRUE(first.isEnabled());
    EXPECT_FALSE(second.isEnabled());
}

TEST(PageBase, InSyncAssistModeTheWindowShowsToastsUnlessToldOtherwise)
{
    RecordingPage page;
    PageProbe(&page).show();
    QSignalSpy askedOfWindow(&page, &KNuvSharePageBase::sig_showToast);

    page.setPageData(json(R"({"toast": "no object"})"));
    page.setPageData(json(R"({"toast": {"toastType": 2, "text": "failed"}})"));
    EXPECT_FALSE(KToastManager::instance()->currentToast());
    page.setPageData(json(R"({"toast": {"text": "here", "toastPosInParent": true}})"));
    EXPECT_TRUE(KToastManager::instance()->currentToast());

    ASSERT_EQ(askedOfWindow.size(), 1);
    EXPECT_EQ(askedOfWindow[0], (QVariantList{2, "failed", QPoint(0, 24)}));
}

TEST(PageBase, EscapeClosesOnceAndOfflineAlsoTellsTheService)
{
    SyncService service;
    RecordingPage plain;
    KNuvShareOpenShareWidget openShare("Page_OpenShare", nullptr);
    KNuvShareSendPhysicalFile sendFile("Page_SendPhysicalFile", nullptr);
    const auto eventsOfEscape = [](KNuvSharePageBase &page) {
        PageProbe probe(&page);
        QTest::keyClick(&page, Qt::Key_Escape);
        return probe.takeEvents();
    };

    EXPECT_THAT(eventsOfEscape(plain), IsEmpty());
    EXPECT_THAT(eventsOfEscape(openShare), ElementsAre("Action_PageClose"));
    EXPECT_THAT(eventsOfEscape(sendFile), ElementsAre("Action_PageClose"));

    configureHost("syncService/offline", true);
    EXPECT_THAT(eventsOfEscape(plain), ElementsAre("Action_PageClose"));
    EXPECT_THAT(eventsOfEscape(openShare), ElementsAre("Action_PageClose"));
    EXPECT_THAT(eventsOfEscape(sendFile), ElementsAre("Action_PageClose"));
    EXPECT_TRUE(service.waitFor("notifyAllClientActionsMap", 3));
}
