/*
 * Compares whole addresses, so the order and the encoding of their items count as well.
 * Certification and the trace come from shared instances, which a test sets before it builds an
 * address.
 */
#include "share/procedures/certification_cache.h"
#include "share/procedures/open_in_app.h"
#include "share/procedures/share_urls.h"
#include "support/fixture.h"
#include "usagereport/open_pane_timing_collector.h"

#include <QUrlQuery>

TEST(ShareUrls, ItemsReplaceThoseOfTheirNameAndEmptyOnesAreLeftOut)
{
    // Both x items go and the new one is put last; its & is encoded, or c would become an item of
    // its own.
    EXPECT_EQ(setUrlQueryItem("http://a/?x=1&y=2&x=3", "x", "b&c"), "http://a/?y=2&x=b%26c");
    // An empty value does not remove the x that is there.
    EXPECT_EQ(setUrlQueryItem("http://a/?x=1", "x", ""), "http://a/?x=1");
    EXPECT_EQ(appendShareTraceQueryItems(""), "");
    EXPECT_EQ(appendShareFileQueryItems("http://[", {}), "");

    EXPECT_EQ(
        appendShareFileQueryItems("http://a/?fileid=1&k=v",
                                  json(R"({"fileId": "2", "fileName": "a.xlsx", "users": "a b"})")),
        "http://a/?k=v&fileid=2&users=a%20b&theme=light&type=qz&userid=100&isCertification=false");
}

TEST(ShareUrls, MetadataAndTheRunningTraceAreAppended)
{
    KCertificationCache::instance()->set(1);
    // The fileid is 2^53 + 1, which a double would round to 9007199254740992; the groupid is
    // beyond a signed 64-bit integer.
    const QJsonObject data = json(R"({
        "metadata": {"fileinfo": {"fileid": 9007199254740993, "fname": "a.otl"},
                     "groupinfo": {"groupid": 10000000000000000000}},
        "collaborator": {"data": {"users": [{"user_id": "1"}, {}, {"user_id": 2}]}}})");
    // The user without an id is skipped, and ids given as text and as number look alike.
    EXPECT_EQ(appendShareMetadataQueryItems("http://a/", data),
              "http://a/?fileid=9007199254740993&type=otl&groupid=10000000000000000000&corpid=0"
              "&userid=100&users=1,2&theme=light&isCertification=true");

    KOpenPaneTimingCollector::instance()->start({});
    const QUrlQuery trace(QUrl(appendShareTraceQueryItems("http://a/")));
    EXPECT_EQ(trace.queryItems().size(), 4);
    EXPECT_EQ(trace.queryItemValue("traceId"), KOpenPaneTimingCollector::instance()->traceId());
}

TEST(OpenInApp, LauncherGetsExactlyTwoArgumentsWhateverTheCallerPasses)
{
    const auto argumentsFor = [](const QVariantMap &file) {
        EXPECT_TRUE(openCloudFileInApp(file));
        return pelo::profile::records("commands").last()["arguments"].toVariant().toStringList();
    };
    // Encoded, the quote and the space in from cannot end the argument and begin a third.
    EXPECT_EQ(
        argumentsFor({{"fileId", "1&a=b"}, {"fileName", "a.docx"}, {"from", "x\" /evil"}}),
        QStringList(
            {"/nuv",
             "ozmnuv://type=open&fileid=1%26a%3Db&displayname=YS5kb2N4&from=x%22%20%2Fevil"}));
    // The ending counts in capitals too, and chooses another scheme.
    EXPECT_EQ(argumentsFor({{"fileId", 1}, {"fileName", "ab.EPUB"}}).last(),
              "ozmpdf://type=open&fileid=1&displayname=YWIuRVBVQg==");

    EXPECT_FALSE(openCloudFileInApp({{"fileId", "1"}, {"fileName", "a.zip"}}));
    EXPECT_FALSE(openCloudFileInApp({{"fileName", "a.docx"}}));
}
