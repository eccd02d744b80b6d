/*
 * Runs the certification check both through runProcedure and through a synchronous shortcut, and
 * compares the resulting page, toast, usage event and cache entry. Host settings such as the user
 * id, the phone number and the verified flag decide the outcome, and a SyncService supplies or
 * withholds the answer. The cache is reached through a singleton, so what one step leaves there
 * shapes the next one; the order of the calls within a test is part of what it checks.
 */
#include "procedures/run_procedure.h"
#include "share/procedures/certification_cache.h"
#include "share/procedures/check_certification.h"
#include "support/journals.h"

namespace {

constexpr char method[] = "getUserIdentityInfo";
constexpr char usageEvent[] = "share_file_cooperater_authverification";

// True when a new check object can settle the action without waiting for the service. Called
// before and after an answer, it shows what the cache has added.
bool isCertifiedAtOnce()
{
    return KNuvShareCheckCertification().tryFinishSynchronously(
        R"({"action": "CheckCertification"})");
}

CertificationCacheState cached()
{
    return KCertificationCache::instance()->get();
}

} // namespace

TEST(Certification, ServicesAnswerIsStoredForThatUserAlone)
{
    // Without a phone number there is nothing local to go by, so the first synchronous attempt
    // fails; the next test keeps the number and gets true at once.
    configureHost("account/phoneNumber", "");
    SyncService service;
    EXPECT_FALSE(isCertifiedAtOnce());
    const QJsonValue result = runProcedure("CheckCertification");
    EXPECT_EQ(result["page"], "Page_Loading");
    EXPECT_EQ(result["out"]["verified"], true);
    EXPECT_EQ(service.calls(method).value(0), json(R"({"forceRpc": "true", "userId": "100"})"));
    EXPECT_TRUE(isCertifiedAtOnce());
    EXPECT_EQ(lastUsageEvent(usageEvent)["verification_type"], "VT_USERIDENTITYINFO");

    // The stored answer belongs to user 100, so user 200 must be asked about afresh and lands on
    // Page_RealName.
    configureHost("account/userId", "200");
    configureHost("account/verified", false);
    EXPECT_EQ(runProcedure("CheckCertification")["page"], "Page_RealName");
    // A negative answer is cached too: found tells that an answer exists, not that it is
    // favourable.
    EXPECT_TRUE(cached().found);
    // An entry for user 200 exists by now, so the last expectation proves that a failed request
    // clears it.
    service.refuse(method);
    const QJsonValue failed = runProcedure("CheckCertification");
    EXPECT_EQ(failed["page"], "Page_Error");
    EXPECT_EQ(toastOf(failed), networkError);
    EXPECT_FALSE(cached().found);
}

TEST(Certification, PhoneNumberCountsUntilTheRefreshSaysOtherwise)
{
    configureHost("account/verified", false);
    SyncService service;
    EXPECT_TRUE(isCertifiedAtOnce());
    EXPECT_EQ(lastUsageEvent(usageEvent), json(R"({"verification_type": "VT_PHONENUM",
        "cache_found": "0", "phonenumber_found": "1", "auth_state": "0"})"));
    // The quick answer from the phone number leaves a refresh running; once that has stored the
    // service's negative answer, the number no longer counts.
    ASSERT_TRUE(waitUntil([] { return cached().found; }));
    EXPECT_FALSE(isCertifiedAtOnce());
}

TEST(Certification, RefreshForThePreviousUserIsDropped)
{
    SyncService service;
    service.stall(method);
    KCertificationCache::instance()->updateCacheByRpc();
    ASSERT_TRUE(service.waitFor(method));
    configureHost("account/userId", "200");
    service.restore(method);
    // Without this round trip the last check could pass merely because the refresh had not been
    // answered yet.
    runProcedure("GetMetaData", {{"fileId", "1"}}); // answered after the refresh
    EXPECT_FALSE(cached().found);
}

TEST(Certification, OlderWindowsAlwaysAskTheService)
{
    useOlderShareWindows();
    SyncService service;
    EXPECT_EQ(runProcedure("CheckCertification")["out"]["verified"], true);
    EXPECT_FALSE(isCertifiedAtOnce());
}

TEST(Certification, RefusalShowsTheSentenceOfItsAnswer)
{
    configureHost("account/verified", false);
    configureHost("account/phoneNumber", "");
    // An empty message is replaced by the sentence for the result code, a given message is shown
    // as it stands, and with neither the network error appears.
    const struct
    {
        const char *result;
        const char *message;
        const char *shown;
    } cases[] = {
        {"permissionDenied", "", "You do not have enough permission to operate"},
        {"fileNotExists", "", "The file (folder) does not exist or has been deleted."},
        {"quotaExceeded", "The team is out of seats", "The team is out of seats"},
        {"", "", networkError},
    };
    SyncService service;
    for (const auto &[result, message, shown] : cases) {
        service.refuse(method, result, message);
        const QJsonValue failed = runProcedure("CheckCertification");
        EXPECT_EQ(failed["page"], "Page_Error") << result;
        EXPECT_EQ(failed["error"], shown) << result;
        EXPECT_EQ(toastOf(failed), shown) << result;
        EXPECT_FALSE(cached().found) << result;
    }
}
