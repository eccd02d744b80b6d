/*
 * Drives a running service through requests about one file's share link and checks the state they
 * leave. Each test gets its own service with one file already added; requests change the link, and
 * a later query or the service's own record of the file shows what was kept.
 */
#include "support/sync_service.h"

namespace {

class SyncLinks : public testing::Test
{
protected:
    QJsonValue ask(const QString &method, const SyncService::Texts &arguments)
    {
        return json(service.call(method, arguments)["response"].toUtf8());
    }

    QJsonValue link() { return ask("getShareInfoByIdV5", {{"id", fileId}})["linkinfo"]; }

    SyncService service;
    // Declared after the service because its initializer calls it, and members are initialized in
    // declaration order.
    const QString fileId = service.addFile();
};

} // namespace

TEST_F(SyncLinks, EachChangeKeepsWhatItDoesNotName)
{
    EXPECT_EQ(ask("getShareInfoByIdV5", {{"id", fileId}})["result"], "lightLinkNotExist");
    ask("operationShareLinkV5",
        {{"fileId", fileId}, {"permission", "read"}, {"extraPermList", "comment"}});
    const QString sid = link()["sid"].toString();
    EXPECT_TRUE(link()["link_url"].toString().endsWith("/l/" + sid));

    ask("setupLinkPermissionV5",
        {{"linkId", sid}, {"permission", ""}, {"cooperationStatus", "collaboration_off"}});
    ask("closeLinkV5", {{"fileId", fileId}});
    EXPECT_EQ(link()["collaboration_switch"], "close");
    EXPECT_EQ(link()["status"], "close");
    EXPECT_EQ(link()["ext_perm_list"], QJsonArray{"comment"});

    // Naming only the file reopens the closed link under the same sid, and collaboration is on
    // again.
    ask("operationShareLinkV5", {{"fileId", fileId}});
    EXPECT_EQ(link()["sid"], sid);
    EXPECT_EQ(link()["collaboration_switch"], "open");
}

TEST_F(SyncLinks, ResetReplacesAnExpiredLink)
{
    service.updateFile(fileId, {{"link", QJsonObject{{"sid", "old"}, {"expireTime", 1000}}}});
    EXPECT_EQ(link()["status"], "expired");

    ask("operationShareLinkV5", {{"fileId", fileId}, {"reset", "true"}});
    EXPECT_EQ(link()["status"], "open");
    EXPECT_NE(link()["sid"], "old");
}

TEST_F(SyncLinks, RefusedRequestsChangeNothing)
{
    const auto open = [&] { return ask("operationShareLinkV5", {{"fileId", fileId}})["result"]; };
    service.updateFile(fileId, {{"canShare", false}});
    EXPECT_EQ(open(), "permissionDenied");
    // The conditions pile up: sharing is still forbidden here, so "serverError" shows that being
    // offline is reported first, and "userNotLogin" below outranks both.
    configureHost("syncService/offline", true);
    EXPECT_EQ(open(), "serverError");
    configureHost("account/signedIn", false);
    EXPECT_EQ(open(), "userNotLogin");
    EXPECT_TRUE(service.file(fileId)["link"].isNull());
}
