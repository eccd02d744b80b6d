#include "support/fixture.h"
#include "support/full_disk.h"
#include "support/journals.h"

#include <desktop/small_files.h>
#include <pelo/kcc.h>

#include <QDir>
#include <QJsonDocument>

#include <atomic>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// A link put in the store's place after the profile was taken is neither read nor written through.
TEST(StoredFiles, StoreThatBecameALinkIsNotReadAndItsTargetIsLeftAsItWas)
{
    ASSERT_TRUE(kcc::flushWrite("real_name_auth", "1"));
    const QByteArray forged = R"({"shared": {"real_name_auth": "forged"}})";
    const QString elsewhere = writeFile("elsewhere/store.json", forged);
    ASSERT_TRUE(QFile::remove(profile::path("store.json")));
    ASSERT_TRUE(QFile::link(elsewhere, profile::path("store.json")));

    EXPECT_NE(kcc::value("real_name_auth"), "forged");
    EXPECT_TRUE(kcc::flushWrite("new", 1));
    EXPECT_EQ(kcc::value("new"), 1);
    EXPECT_EQ(readFile(elsewhere), forged);
    EXPECT_FALSE(QFileInfo(profile::path("store.json")).isSymLink());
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

QList<QByteArray> journalLines(const QString &path)
{
    return (readFile(path + ".1") + readFile(path)).split('\n');
}

qint64 journalSize(const QString &path)
{
    return QFileInfo(path + ".1").size() + QFileInfo(path).size();
}

TEST(StoredFiles, JournalWrittenPastItsBoundKeepsItsNewestLinesWholeAndItsSizeWithinTheBound)
{
    constexpr qint64 bound = 16 * 1024 * 1024;
    const QString text(1000, 'x');
    int count = 0;
    for (; count < 3 * bound / int(text.size()); ++count)
        ASSERT_TRUE(profile::appendRecord("events", {{"n", count}, {"text", text}}));

    EXPECT_LE(journalSize(profile::path("events.jsonl")), bound);
    const QList<QJsonObject> kept = profile::records("events");
    ASSERT_GT(kept.size(), bound / 4 / int(text.size()));
    for (int i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i]["n"].toInt(), count - kept.size() + i);
    // Every line is whole, the last one included.
    for (const QByteArray &line : journalLines(profile::path("events.jsonl")))
        ASSERT_TRUE(line.isEmpty() || QJsonDocument::fromJson(line).isObject())
            << line.left(40).toStdString();
}

// Each writer stands for a process: it has a descriptor of its own, and may find the file full,
// or already moved aside by another, at any line.
TEST(StoredFiles, JournalThatSeveralWritersFillKeepsEachOnesNewestLinesWhole)
{
    constexpr qint64 bound = 64 * 1024;
    constexpr int writers = 4;
    constexpr int linesEach = 2000;
    const QString path = profile::path("shared.jsonl");
    std::vector<std::thread> threads;
    for (int writer = 0; writer < writers; ++writer) {
        threads.emplace_back([&, writer] {
            desktop::AppendedFile file(path, bound);
            for (int n = 0; n < linesEach; ++n)
                file.append(QString("{\"writer\":%1,\"n\":%2}\n").arg(writer).arg(n).toUtf8());
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    // A writer that finds the file moved may have put one line more in the part moved aside.
    EXPECT_LE(journalSize(path), bound + writers * 32);
    QVector<QList<int>> kept(writers);
    for (const QByteArray &line : journalLines(path)) {
        if (line.isEmpty())
            continue;
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        ASSERT_FALSE(record.isEmpty()) << line.toStdString();
        kept[record["writer"].toInt()].append(record["n"].toInt());
    }
    // A writer that was done early may have had all of its lines among the oldest, but none loses
    // a line after one that is kept.
    int keptLines = 0;
    for (int writer = 0; writer < writers; ++writer) {
        SCOPED_TRACE(writer);
        keptLines += kept[writer].size();
        if (kept[writer].isEmpty())
            continue;
        EXPECT_EQ(kept[writer].last(), linesEach - 1);
        for (int i = 1; i < kept[writer].size(); ++i)
            ASSERT_EQ(kept[writer][i], kept[writer][i - 1] + 1);
    }
    EXPECT_GE(keptLines, bound / 2 / 32);
}

// A writer looks at the end of the file whenever it opens it. Here some open it for every line, as
// short-lived processes do, while the others' lines, many pages of the system's cache long, are
// still being written.
TEST(StoredFiles, WritersAtOnceLeaveNoEmptyLine)
{
    constexpr qint64 bound = 4 * 1024 * 1024;
    constexpr int writersOfEach = 3;
    constexpr int shortLinesEach = 3000;
    const QString path = profile::path("shared.jsonl");
    std::atomic<int> shortWritersLeft{writersOfEach};
    std::vector<std::thread> threads;
    for (int writer = 0; writer < writersOfEach; ++writer) {
        threads.emplace_back([&] {
            for (int n = 0; n < shortLinesEach; ++n)
                desktop::AppendedFile(path, bound).append("{\"short\":true}\n");
            --shortWritersLeft;
        });
        threads.emplace_back([&] {
            desktop::AppendedFile file(path, bound);
            const QByteArray line = "{\"text\":\"" + QByteArray(60000, 'x') + "\"}\n";
            while (shortWritersLeft > 0)
                file.append(line);
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    const QByteArray content = readFile(path + ".1") + readFile(path);
    ASSERT_TRUE(content.endsWith('\n'));
    EXPECT_EQ(content.count("\n\n"), 0);
    EXPECT_FALSE(content.startsWith('\n'));
}

// The lock stands for that of a process that was stopped while it wrote.
TEST(StoredFiles, WriterGoesOnWhenAnotherHoldsTheLockAndDoesNotLetGo)
{
    const QString path = profile::path("shared.jsonl");
    desktop::AppendedFile file(path, 1024 * 1024);
    ASSERT_TRUE(file.append("{\"n\":1}\n"));
    const int held = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    desktop::AppendedFile another(path, 1024 * 1024);
    EXPECT_TRUE(another.append("{\"n\":2}\n"));
    EXPECT_TRUE(file.append("{\"n\":3}\n"));
    ::close(held);
    EXPECT_EQ(readFile(path), "{\"n\":1}\n{\"n\":2}\n{\"n\":3}\n");
}
