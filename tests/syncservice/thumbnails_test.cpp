#include "support/sync_service.h"

#include <ozmlite/app/cloud_user_info.h>

#include <QElapsedTimer>
#include <QImage>
#include <QLocalSocket>
#include <QThread>

using namespace nuv::zeph;

TEST(SyncThumbnails, OtherRequestsAreAnsweredWhileThousandsOfPicturesAreDrawn)
{
    constexpr int people = 10000;
    constexpr int side = 48;
    constexpr qint64 answerBoundMs = 100;
    constexpr int pushLimitMs = 120000;
    SyncService service;

    GetUserThumbnailArg request;
    request.userId = "100";
    for (int id = 1; id <= people; ++id) {
        GetUserThumbnailArgEntry &entry = request.thumbnailItems.emplace_back();
        entry.userId = std::to_string(id);
        entry.url = "https://avatars.localhost/" + entry.userId;
        entry.size = side;
    }
    QLocalSocket asker;
    asker.connectToServer(pelo::profile::runtimePath(socketName));
    ASSERT_TRUE(asker.waitForConnected());
    asker.write(toFrame("pictures", "getUserThumbnail", encode(request)));

    const KCloudUserInfo user = KCloudUserInfo::current();
    const QString first = user.thumbnailPath("1", side);
    const QString last = user.thumbnailPath(QString::number(people), side);
    // Drawing is under way once the first picture is on the disk.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(first); }));
    // Requests spread over the drawing, as other processes send them. A request to a service that
    // draws on its own thread waits until all is drawn; so each one shows the fault, and a few
    // suffice, where a stream of them would also measure every hiccup of a loaded machine.
    constexpr unsigned long spacingMs = 200;
    qint64 longestMs = 0;
    int asked = 0;
    do {
        QElapsedTimer answered;
        answered.start();
        EXPECT_EQ(service.call("getUserIdentityInfo", {})["verify_result"], "1");
        longestMs = std::max(longestMs, answered.elapsed());
        ++asked;
        QThread::msleep(spacingMs);
    } while (!QFile::exists(last));
    std::printf("%d requests asked\n", asked);
    std::printf("longest answer while %d pictures were drawn: %lld ms\n", people, longestMs);
    EXPECT_LT(longestMs, answerBoundMs);

    std::optional<NotifyUserThumbnailArg> push;
    FrameReader reader;
    while (!push && asker.waitForReadyRead(pushLimitMs)) {
        for (const Message &message : reader.feed(asker.readAll())) {
            if (message.method == thumbnailPush)
                push = decode<NotifyUserThumbnailArg>(message.payload);
        }
    }
    ASSERT_TRUE(push);
    ASSERT_EQ(push->items.size(), size_t(people));
    EXPECT_EQ(QString::fromStdString(push->items.back().localPath), last);
    EXPECT_EQ(QImage(last).size(), QSize(side, side));
}
