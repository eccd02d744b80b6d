/*
 * Checks the host services by changing a value under a slash-separated key with configureHost and
 * then reading the result through the service itself. Changes that a service announces by signal
 * reach the test through the event loop, so a spy is connected first and waitUntil then runs until
 * the signal has come. The plain converters, the suffix table and the logger need no such wait and
 * are compared directly.
 */
#include "support/fixture.h"

#include <ozmlite/app/account_sdk.h>
#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/cloud_user_info.h>
#include <ozmlite/app/core_application.h>
#include <ozmlite/app/domain_mgr.h>
#include <ozmlite/app/file_filter.h>
#include <ozmlite/app/json_helper.h>
#include <ozmlite/app/logger.h>
#include <pelo/profile.h>

#include <QDateTime>

#include <future>

using namespace kacctoutsdk;

TEST(HostServices, MayBeAbsentAndAlwaysLiveInTheApplicationThread)
{
    configureHost("unavailable/dcInfo", true);
    EXPECT_EQ(KCoreApplication::getDcInfo(), nullptr);

    // A separate thread asks for the manager, while get() blocks this one. The call therefore has
    // to finish without any help from this thread's event loop, and the object must still belong
    // to the application thread.
    const KDomainMgr *domains =
        std::async(std::launch::async, KCoreApplication::getDomainMgr).get();
    ASSERT_EQ(domains, KCoreApplication::getDomainMgr());
    EXPECT_EQ(domains->thread(), qApp->thread());

    // Connected before the value changes, so that the one expected update cannot slip past
    // uncounted.
    QSignalSpy updates(domains, &KDomainMgr::configUpdated);
    configureHost("domains/qoz", "https://users.example.org");
    ASSERT_TRUE(waitUntil([&] { return updates.size() == 1; }));
    EXPECT_EQ(domains->getDomainUrl("qoz"), "https://users.example.org");
}

TEST(AccountSdk, SignInCanBeCancelledAndThenSucceed)
{
    configureHost("account/signedIn", false);
    configureHost("account/signInOutcome", "cancel");
    KAccountSdkProxy *sdk = KCoreApplication::getAccountSDK();
    QSignalSpy events(sdk, &KAccountSdkProxy::accountEventNotify);
    QSignalSpy loginChanges(KCoreApplication::getCloudSvrProxy(),
                            &KCloudSvrProxy::loginStatusChanged);
    int tasksRun = 0;
    // Travels to the service inside a QVariant and counts its runs in a local variable, which must
    // outlive both requests.
    const AccountCallbackTask task = [&](const QVariantMap &) { return ++tasksRun; };
    const QVariantMap request{{"callbackTask", QVariant::fromValue(task)}};

    sdk->login(request);
    ASSERT_TRUE(waitUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(events[0][0].value<AccountEventType>(), AccountEventType::LoginCanceled);
    EXPECT_FALSE(sdk->getAccount()->isLoggedIn());

    configureHost("account/signInOutcome", "succeed");
    sdk->login(request);
    ASSERT_TRUE(waitUntil([&] { return loginChanges.size() == 1; }));
    EXPECT_TRUE(sdk->getAccount()->isLoggedIn());
    // Both requests carried the same task, so a total of 1 means that it ran for just one of them.
    EXPECT_EQ(tasksRun, 1);
}

// The record is kept between calls, and must follow every change of the account and the profile.
TEST(CloudUserInfo, FollowsTheAccountAndTheProfile)
{
    configureHost("account/userId", "77");
    // This first reading fills the kept record; without it the next one could not show that an old
    // record is replaced.
    ASSERT_EQ(KCloudUserInfo::current().userId, "77");
    configureHost("account/userId", "78");
    EXPECT_EQ(KCloudUserInfo::current().userId, "78");
    EXPECT_EQ(KCloudUserInfo::current().userDataPath, pelo::profile::path("cloud/78"));

    configureHost("account/signedIn", false);
    EXPECT_FALSE(KCloudUserInfo::current().valid);
    configureHost("account/signedIn", true);
    EXPECT_TRUE(KCloudUserInfo::current().valid);

    // The same account is carried over into the second profile. The user id stays 78, so only the
    // profile's root can change the expected path.
    const QJsonValue account = pelo::profile::value("account");
    ASSERT_EQ(pelo::profile::activate(pelo::profile::path("second")), QString());
    configureHost("account", account);
    EXPECT_EQ(KCloudUserInfo::current().userDataPath, pelo::profile::path("cloud/78"));
}

TEST(JsonHelper, RoundTripKeepsLargeIdsFractionsAndUnicode)
{
    // The id is 2^48 + 1: cut to 32 bits it would become 1, and printed with a double's usual few
    // digits it would turn into an exponent.
    const QJsonObject object = json(
        R"({"id": 281474976710657, "half": 0.5, "name": "计划", "list": [true, null, {}, []]})");
    const Json::Value converted = JsonHelper::convertQJsonToJsonCpp(object);
    EXPECT_EQ(converted["id"].asString(), "281474976710657");
    EXPECT_EQ(JsonHelper::convertJsonCppToQJson(converted), object);
}

TEST(FileFilter, MapsOfficeSuffixesInAnyCase)
{
    // Each row gives suffix, type, type id and application. "pom" has a type and an id but no
    // application; "zip" is unknown and gives empty strings and 0.
    const std::tuple<QString, QString, int, QString> cases[] = {
        {"DOCX", "nuv", 1, "nuv"}, {"pptx", "vyp", 2, "vyp"}, {"xlsx", "qz", 3, "qz"},
        {"pdf", "pdf", 4, "pdf"},  {"pom", "flow", 5, ""},    {"zip", "", 0, ""}};
    for (const auto &[suffix, type, id, application] : cases) {
        EXPECT_EQ(KFileFilter::instance()->getAppTypeFromExt(suffix), type);
        EXPECT_EQ(KFileFilter::instance()->getAppTypeIdFromExt(suffix), id);
        EXPECT_EQ(ozmlite::getAppNameBySuffix(suffix), application);
    }
}

TEST(Logger, LineReadsBackWithQuotesControlCharactersAndUnicode)
{
    // The last character lies outside the basic plane and takes two UTF-16 units in a QString, so
    // an escape written unit by unit must keep the pair together.
    const QString text =
        QString::fromUtf8("say \"hi\" \\ back\nnext\ttab \x01 计划 \xF0\x9F\x93\x84 end");
    KxLoggerLite::writeInfo("Module \"A\"", text);
    const QList<QJsonObject> lines = pelo::profile::records("log");
    ASSERT_FALSE(lines.isEmpty());
    const QJsonObject &line = lines.last();
    EXPECT_EQ(line["module"].toString(), "Module \"A\"");
    EXPECT_EQ(line["text"].toString(), text);
    EXPECT_EQ(line["pid"].toInt(), QCoreApplication::applicationPid());
    EXPECT_TRUE(QDateTime::fromString(line["time"].toString(), Qt::ISODateWithMs).isValid());
}
