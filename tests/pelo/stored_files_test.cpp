#include "support/fixture.h"
#include "support/full_disk.h"
#include "support/journals.h"

#include <pelo/kcc.h>

#include <QDir>

using namespace pelo;

// The disk has room for a log line, and for no file as large as those two.
TEST(StoredFiles, ChangeThatCannotBeStoredFailsAndKeepsTheOldFile)
{
    ASSERT_TRUE(kcc::flushWrite("real_name_auth", "1"));
    ASSERT_TRUE(kcc::flushWrite("recentFolders", QVariantList{QString(2000, 'f')}));
    configureHost("account/userName", "Ann");
    const QByteArray host = readFile("host.json");
    const QByteArray store = readFile("store.json");
    const qint64 room = std::min(host.size(), store.size()) - 1;
    ASSERT_LT(QFileInfo(profile::path("log.jsonl")).size(), room / 2);

    {
        const FullDisk disk({}, FullDisk::AlsoThisProcess, room);
        EXPECT_FALSE(profile::setValue("account/userName", "Bob"));
        EXPECT_FALSE(kcc::flushWrite("real_name_auth", "2"));
    }
    EXPECT_EQ(readFile("host.json"), host);
    EXPECT_EQ(readFile("store.json"), store);
    EXPECT_EQ(profile::value("account/userName"), "Ann");
    EXPECT_EQ(kcc::value("real_name_auth"), "1");
    EXPECT_EQ(QDir(profile::directory()).entryList({"*.json", "*.unreadable*"}, QDir::Files),
              QStringList({"host.json", "store.json"}));
    EXPECT_THAT(loggedLines("kcc").join('\n').toStdString(),
                testing::HasSubstr("the setting real_name_auth could not be stored"));
}

TEST(StoredFiles, UnreadableStoreIsKeptAsideBeforeANewOneBegins)
{
    ASSERT_TRUE(kcc::flushWrite("real_name_auth", "1"));
    ASSERT_TRUE(kcc::flushWrite("tips/shown", QVariantList{"share", "send"}));
    const QByteArray whole = readFile("store.json");

    const struct
    {
        const char *name;
        QByteArray content;
        const char *keptAs;
    } cases[] = {
        {"garbled", "{\"shared\": {\"real_name_auth\": \"1\",, }", "store.json.unreadable"},
        {"cut in half", whole.left(whole.size() / 2), "store.json.unreadable-2"},
    };
    for (const auto &[name, content, keptAs] : cases) {
        SCOPED_TRACE(name);
        writeFile("store.json", content);
        EXPECT_TRUE(kcc::flushWrite("new", 1));
        EXPECT_EQ(readFile(keptAs), content);
        EXPECT_EQ(kcc::value("new"), 1);
        EXPECT_THAT(loggedLines("kcc").join('\n').toStdString(),
                    testing::HasSubstr(
                        QString("it was kept as %1").arg(profile::path(keptAs)).toStdString()));
    }
}

TEST(StoredFiles, RecordAfterALineCutShortStartsALineOfItsOwn)
{
    // Left by an earlier run.
    writeFile("events.jsonl", "{\"n\":1}\n{\"n\":");
    profile::appendRecord("events", {{"n", 2}});
    EXPECT_EQ(profile::records("events"), QList<QJsonObject>({{{"n", 1}}, {{"n", 2}}}));

    // Cut short in this run, with the journal open.
    const QString text(200, 'x');
    {
        const FullDisk disk({}, FullDisk::AlsoThisProcess,
                            QFileInfo(profile::path("events.jsonl")).size() + 20);
        profile::appendRecord("events", {{"n", 3}, {"text", text}});
    }
    profile::appendRecord("events", {{"n", 4}});
    EXPECT_EQ(profile::records("events"), QList<QJsonObject>({{{"n", 1}}, {{"n", 2}}, {{"n", 4}}}));
}
