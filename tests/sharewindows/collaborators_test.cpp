#include "share/windows/window_core.h"
#include "sharewindows/job_fixture.h"
#include "zephclient/service_call.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTimer>

namespace {

// The longest turn of the event loop while something is under way, in milliseconds.
class LongestTurn
{
public:
    LongestTurn()
    {
        m_ticker.setInterval(0);
        m_ticker.callOnTimeout([this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
        m_sinceTick.start();
        m_ticker.start();
    }

    qint64 ms() const { return m_longest; }

private:
    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

// The newest window, and the first generation, whose page draws the people's pictures.
class ShareCollaborators : public ShareJobTest, public testing::WithParamInterface<int>
{
protected:
    QJsonObject collaborators() const
    {
        auto *core = dynamic_cast<ShareWindowCore *>(window.data());
        return core ? core->state().pageData["collaborators"].toObject() : QJsonObject();
    }

    // People first to first + count - 1, as the service pushes them once it has their pictures.
    // Returns the longest turn of the event loop until the window has had the push.
    qint64 pushThumbnails(int first, int count)
    {
        nuv::zeph::GetUserThumbnailArg request;
        request.userId = "100";
        for (int id = first; id < first + count; ++id) {
            nuv::zeph::GetUserThumbnailArgEntry &entry = request.thumbnailItems.emplace_back();
            entry.userId = std::to_string(id);
            entry.url = "https://avatars.localhost/" + entry.userId;
            entry.size = 48;
        }
        QSignalSpy pushed(KZephUtil::instance(), &KZephUtil::signal_UserThumbnailLoaded);
        sendRequest("getUserThumbnail", request);
        // The service draws the pictures first, which the window does not wait for.
        EXPECT_TRUE(service.waitFor("getUserThumbnail", ++m_requests));
        const LongestTurn turns;
        EXPECT_TRUE(waitUntil([&] { return !pushed.isEmpty(); }, 120000));
        return turns.ms();
    }

    int m_requests = 0;
};

} // namespace

TEST_P(ShareCollaborators, ThumbnailsOfManyPeopleAreMergedWithoutStallingTheWindow)
{
    const bool isFirstGeneration = GetParam() == 2022;
    if (isFirstGeneration) {
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
        configureHost("productSwitches/isSupportShareAndCooperation", false);
    }
    // The first generation shows its people on the page of a shared file.
    shareCloudFile(
        service.addFile(isFirstGeneration ? QJsonObject{{"link", QJsonObject()}} : QJsonObject()));
    ASSERT_TRUE(waitForPage(isFirstGeneration ? "Page_PersonalShare" : "Page_OpenShare"));

    // A merge of quadratic cost takes seconds here; a sound one, some milliseconds.
    constexpr qint64 boundMs = 1000;
    const struct
    {
        int first;
        int count;
        int listed;
    } pushes[] = {
        {1, 1000, 1000},
        {1, 10000, 10000}, // the first thousand again, and 9,000 more
        {10001, 10000, 20000}, // all of them new
    };
    for (const auto &[first, count, listed] : pushes) {
        const qint64 longestMs = pushThumbnails(first, count);
        std::printf("push of %d people, %d listed after it: longest turn %lld ms\n", count, listed,
                    longestMs);
        if (count >= 10000) {
            EXPECT_LT(longestMs, boundMs) << count;
        }
        const QJsonObject merged = collaborators();
        EXPECT_EQ(merged["count"], listed);
        EXPECT_EQ(merged["list"].toArray().size(), listed);
    }
    EXPECT_EQ(collaborators()["list"].toArray().last()["id"], "20000");
}

INSTANTIATE_TEST_SUITE_P(, ShareCollaborators, testing::Values(2024, 2022));
