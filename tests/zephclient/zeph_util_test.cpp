/*
 * Checks how the one KZephUtil instance follows the service and the account, sends notices, and
 * stores what the service returns. Host settings such as the user id or data folder are put in
 * place before the call that depends on them. Link lists and thumbnails arrive later, so those
 * tests send a request, wait for a signal or a log line, and then look at the settings or files.
 * Some run on a disk that is nearly full, to show that nothing is announced unless it was stored
 * whole.
 */
#include "support/full_disk.h"
#include "support/journals.h"
#include "support/sync_service.h"
#include "zephclient/service_call.h"

#include <pelo/settings.h>

using namespace nuv::zeph;

namespace {

KZephUtil &util()
{
    return *KZephUtil::instance();
}

QVariant shareGuide(const QString &userId, const QString &name)
{
    // Flags are kept per user, for example under usercenter/u1/share/checkedShare; a flag never
    // stored gives an invalid QVariant.
    return pelo::KNUVCloudSettings().value("usercenter/" + userId + "/share/" + name);
}

} // namespace

TEST(ZephUtil, SeesTheServiceStartAndDie)
{
    SyncService service(SyncService::Stopped);
    EXPECT_FALSE(util().isZephProcessRunning());
    service.start();
    EXPECT_TRUE(util().isZephProcessRunning());
    service.kill();
    EXPECT_FALSE(util().isZephProcessRunning());

    util().startZephdeskService();
    // The call need not wait for the process to be up, so the test looks repeatedly.
    EXPECT_TRUE(waitUntil([] { return util().isZephProcessRunning(); }));
}

TEST(ZephUtil, RelaysSignOutAndSignIn)
{
    QSignalSpy changes(&util(), &KZephUtil::sig_loginStatusChanged);
    configureHost("account/signedIn", false);
    ASSERT_TRUE(waitUntil([&] { return changes.size() == 1; }));
    EXPECT_EQ(changes[0][0], false);
    EXPECT_TRUE(util().getUserId().isNull());

    KZephUtil::showLoginDialog("share");
    ASSERT_TRUE(waitUntil([&] { return changes.size() == 2; }));
    EXPECT_EQ(changes[1][0], true);
}

TEST(ZephUtil, AccountKindFollowsTypeAndCompany)
{
    // The company decides for type 3 alone: "0" makes it personal and "7" does not. Types 1 and 2
    // are each paired with the company that would suggest the opposite.
    const std::tuple<int, const char *, bool> cases[] = {
        {1, "7", true}, {2, "0", false}, {3, "0", true}, {3, "7", false}};
    for (const auto &[type, companyId, isPersonal] : cases) {
        configureHost("account/type", type);
        configureHost("account/companyId", companyId);
        EXPECT_EQ(util().isPersonalAccount(), isPersonal) << type << ' ' << companyId;
    }
}

TEST(ZephUtil, RoamingPathsLieBelowASyncFolder)
{
    configureHost("account/userDataPath", "/home/u/Cloud");
    // The empty entry must be passed over, since as a prefix it would match every path.
    configureHost("account/extraRoamingPaths", QJsonArray{"", "/work/"});

    for (const char *path : {"/home/u/Cloud/x", "/home/u//Cloud/a/../x", "/work/x"})
        EXPECT_TRUE(util().isRoamingFilePath(path)) << path;
    // Each fails for its own reason: the folder stands in the middle, differs in case, or is just
    // the start of a longer name; "/work/../x" is really "/x", and the last path is empty.
    for (const char *path :
         {"/backup/home/u/Cloud/x", "/home/u/cloud/x", "/home/u/Cloud2/x", "/work/../x", ""})
        EXPECT_FALSE(util().isRoamingFilePath(path)) << path;
}

TEST(ZephUtil, NoticesCarryTheirEntries)
{
    SyncService service;
    util().notifySwitchToCloudDoc({});
    util().notifyDoCollaborationHandle({{"fileId", 7}, {"filePath", "/é"}});
    util().notifyAppShowCollaborationPanel({{"unrelated", 1}});
    util().notifyAppUpdateCollaborationSwitch(false);

    std::vector<StringMap> sent;
    for (const auto &notice : service.requests<NotifyActionsMapArg>("notifyAllClientActionsMap"))
        sent.push_back(notice.mapArgs);
    // Four calls give three notices, as the first had no entries. The path "/é" is the UTF-8 bytes
    // 2F C3 A9, which are "L8Op" in Base64. The unrelated entry is dropped and cachePath goes out
    // empty. False travels as a single zero byte, built by length because a literal would end at
    // it.
    const std::vector<StringMap> expected = {
        {{"actionName", "DoCollaborationHandle"}, {"fileId", "7"}, {"filePathBase64", "L8Op"}},
        {{"actionName", "notifyAppShowCollaborationPanel"}, {"cachePath", ""}},
        {{"actionName", "notifyAppUpdateCollaborationSwitch"},
         {"closeCollaborationSwitch", std::string(1, '\0')}},
    };
    EXPECT_EQ(sent, expected);
}

TEST(ZephUtil, LinkListIsFetchedOncePerUserAndNeverStoredForAnother)
{
    configureHost("account/userId", "u1");
    SyncService service;
    QSignalSpy stored(&util(), &KZephUtil::signal_shareGuideRegChanged);

    // The reply for u1 can only be read once the event loop runs, when u2 is signed in.
    util().getLinkInfoList();
    ASSERT_EQ(service.count("getLinkInfoList"), 1);
    configureHost("account/userId", "u2");
    service.addFile({{"link", QJsonObject()}});
    util().getLinkInfoList();
    ASSERT_TRUE(waitUntil([&] { return shareGuide("u2", "showUserEducation") == "false"; }));
    // One signal for two replies: the answer to u1's request was dropped, not stored under u2.
    EXPECT_EQ(stored.size(), 1);
    EXPECT_FALSE(shareGuide("u1", "checkedShare").isValid());

    configureHost("account/userId", "u1");
    util().getLinkInfoList();
    ASSERT_TRUE(waitUntil([&] { return stored.size() == 2; }));
    EXPECT_EQ(shareGuide("u1", "checkedShare"), "true");
    EXPECT_EQ(shareGuide("u1", "showUserEducation"), "true");
    util().getLinkInfoList();
    // The three are u1's dropped request, u2's, and u1's second; the call just above found the
    // flags stored and sent nothing.
    EXPECT_EQ(service.count("getLinkInfoList"), 3);
}

// The disk has room for a log line, and for no settings file as large as the user's.
TEST(ZephUtil, LinkListWhoseFlagsCannotBeStoredIsFetchedAgain)
{
    configureHost("account/userId", "u1");
    // Makes the settings file larger than the 2000 given to FullDisk below, so that it cannot be
    // written anew.
    pelo::KNUVCloudSettings().setValue("usercenter/note", QString(3000, 'x'));
    const QString settingsFile = pelo::KNUVCloudSettings().fileName();
    const QByteArray old = readFile(settingsFile);
    SyncService service;
    QSignalSpy stored(&util(), &KZephUtil::signal_shareGuideRegChanged);
    {
        const FullDisk disk({}, FullDisk::AlsoThisProcess, 2000);
        util().getLinkInfoList();
        // Ends on a signal as well as on the log line, so that a store that wrongly succeeds shows
        // up in the checks below and not as a timeout.
        ASSERT_TRUE(waitUntil([&] {
            return !stored.isEmpty() || !loggedLines().filter("could not be stored").isEmpty();
        }));
    }
    // A failed write must leave the user's other settings as they were, byte for byte.
    EXPECT_EQ(readFile(settingsFile), old);
    EXPECT_TRUE(stored.isEmpty());
    EXPECT_FALSE(shareGuide("u1", "checkedShare").isValid());

    util().getLinkInfoList();
    ASSERT_TRUE(waitUntil([&] { return stored.size() == 1; }));
    EXPECT_EQ(shareGuide("u1", "checkedShare"), "true");
    // The failed attempt does not count as done, so the next call asks the service again, this
    // time with the disk free.
    EXPECT_EQ(service.count("getLinkInfoList"), 2);
}

TEST(ZephUtil, ThumbnailIsWrittenThenAnnounced)
{
    // The folder's name holds a percent sequence that must be taken literally; decoded, it would
    // become a slash and lead elsewhere.
    const QString folder = pelo::profile::path("a%2Fb");
    configureHost("account/userDataPath", folder);
    SyncService service;
    QSignalSpy loaded(&util(), &KZephUtil::signal_UserThumbnailLoaded);
    EXPECT_EQ(util().getUserThumbnailPath("5", 48), "");

    GetUserThumbnailArg request;
    for (const char *personId : {"5", "../5"}) {
        GetUserThumbnailArgEntry &entry = request.thumbnailItems.emplace_back();
        entry.userId = personId;
        entry.url = "avatar";
        entry.size = 48;
    }
    sendRequest("getUserThumbnail", request);
    ASSERT_TRUE(waitUntil([&] { return !loaded.isEmpty(); }));

    const QString path = folder + "/user_thumbnail/48x48/5.png";
    const QJsonArray list = {QJsonObject{{"id", "5"}, {"icon", path}, {"avatar", "avatar"}}};
    // The whole list is compared, so an entry for "../5" would fail the test.
    EXPECT_EQ(loaded[0][0].toJsonObject()["list"].toArray(), list);
    EXPECT_EQ(util().getUserThumbnailPath("5", 48), path);
    EXPECT_EQ(QImage(path).size(), QSize(48, 48));

    // A person's id from the cloud names a file, never a way to another folder.
    ASSERT_TRUE(QFile::copy(path, folder + "/user_thumbnail/5.png"));
    EXPECT_EQ(util().getUserThumbnailPath("../5", 48), "");
}

// A picture of one pixel still fits on the disk, and a larger one does not.
TEST(ZephUtil, ThumbnailThatCannotBeWrittenWholeIsNotAnnounced)
{
    const QString folder = pelo::profile::path("people");
    configureHost("account/userDataPath", folder);
    SyncService service;
    QSignalSpy loaded(&util(), &KZephUtil::signal_UserThumbnailLoaded);

    GetUserThumbnailArg request;
    for (const auto &[personId, size] : {std::pair("5", 96), std::pair("6", 1)}) {
        GetUserThumbnailArgEntry &entry = request.thumbnailItems.emplace_back();
        entry.userId = personId;
        entry.url = "avatar";
        entry.size = size;
    }
    // Made after the service has started, as it needs the process id; the limit applies to that
    // process and not to this one.
    const FullDisk disk({service.processId()}, FullDisk::OnlyThoseNamed);
    sendRequest("getUserThumbnail", request);
    ASSERT_TRUE(waitUntil([&] { return !loaded.isEmpty(); }));

    const QString small = folder + "/user_thumbnail/1x1/6.png";
    const QJsonArray list = {QJsonObject{{"id", "6"}, {"icon", small}, {"avatar", "avatar"}}};
    // One picture that fails must not hold back the other, so the list names person 6 alone.
    EXPECT_EQ(loaded[0][0].toJsonObject()["list"].toArray(), list);
    EXPECT_EQ(QImage(small).size(), QSize(1, 1));
    // Nor may a partly written picture stay behind under the final name, where a later lookup
    // could take it for a good one.
    EXPECT_FALSE(QFileInfo::exists(folder + "/user_thumbnail/96x96/5.png"));
}
