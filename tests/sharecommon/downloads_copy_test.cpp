#include "share/common/downloads_copy.h"
#include "support/fixture.h"
#include "support/journals.h"

#include <QDir>

#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace profile = pelo::profile;

using namespace KNuvShare;

TEST(DownloadsCopy, TakesTheFirstFreeNumberedNameAndCountsTheNamesTried)
{
    struct Case
    {
        QString fileName;
        QStringList taken;
        QString copy;
        int namesTried;
    };
    const Case cases[] = {
        {"plan.docx", {}, "plan.docx", 1},
        {"plan.docx", {"plan.docx", "plan(1).docx"}, "plan(2).docx", 3},
        {"README", {"README"}, "README(1)", 2},
        {"a.tar.gz", {"a.tar.gz"}, "a.tar(1).gz", 2},
        {"100%1 %20.txt", {"100%1 %20.txt"}, "100%1 %20(1).txt", 2},
        {"../../x.docx", {}, "x.docx", 1},
    };
    const QString downloads = downloadsFolder();
    for (const Case &test : cases) {
        SCOPED_TRACE(test.fileName.toStdString());
        QDir(downloads).removeRecursively();
        for (const QString &name : test.taken)
            writeFile(downloads + '/' + name, "older");
        const QString source = writeFile("cache/source", "cloud bytes");

        const DownloadsCopy copy = copyToDownloads(source, test.fileName);

        EXPECT_TRUE(copy.succeeded);
        EXPECT_EQ(copy.path, downloads + '/' + test.copy);
        EXPECT_EQ(copy.namesTried, test.namesTried);
        EXPECT_EQ(readFile(copy.path), "cloud bytes");
        for (const QString &name : test.taken)
            EXPECT_EQ(readFile(downloads + '/' + name), "older");
    }
}

TEST(DownloadsCopy, NameThatIsNoFileOrMissingSourceCopiesNothing)
{
    const QString source = writeFile("cache/source", "cloud bytes");
    for (const char *name : {"", ".", "..", "docs/..", "docs/"}) {
        const DownloadsCopy copy = copyToDownloads(source, name);
        EXPECT_FALSE(copy.succeeded) << name;
        EXPECT_TRUE(copy.path.isEmpty()) << name;
    }
    // The file system would end the name at the null character, under a name never reported.
    const DownloadsCopy cut = copyToDownloads(source, QString("plan.docx") + QChar(0) + "x");
    EXPECT_FALSE(cut.succeeded);
    EXPECT_TRUE(cut.path.isEmpty());
    EXPECT_FALSE(copyToDownloads(writeFile("cache/gone") + ".missing", "plan.docx").succeeded);
    EXPECT_THAT(QDir(downloadsFolder()).entryList(QDir::Files), testing::IsEmpty());
}

// The cached copy is handed on as the user's own file: one that another account put in its place,
// or a link to something else, is never read.
TEST(DownloadsCopy, SourceThatIsALinkOrAnotherAccountsIsNeverHandedOn)
{
    const QString secret = writeFile("elsewhere/secret.txt", "not the cloud file");
    const QString link = profile::path("cloud/100/cache/1003/n1.docx");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
    ASSERT_TRUE(QFile::link(secret, link));
    struct Case
    {
        const char *name;
        QString source;
        QString says;
    };
    QList<Case> cases{{"a link", link, "the file to copy is a link, which is not followed"}};
    // Only the superuser can give a file away.
    if (::geteuid() == 0) {
        const QString foreign =
            writeFile("cloud/100/cache/1001/launch-plan.docx", "another account's 19");
        EXPECT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        cases.append({"another account's file", foreign,
                      "the file to copy belongs to another account, and is not read"});
    }
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const DownloadsCopy copy = copyToDownloads(test.source, "plan.docx");
        EXPECT_FALSE(copy.succeeded);
        EXPECT_EQ(copy.problem, test.says);
        EXPECT_THAT(QDir(downloadsFolder()).entryList(QDir::Files), testing::IsEmpty());
    }
}

TEST(DownloadsCopy, NumberedCopiesOfANameAtTheLengthLimitAreShortenedInTheirStem)
{
    struct Case
    {
        const char *what;
        QString stem;
        QString extension;
    };
    const Case cases[] = {
        {"ASCII", QString(250, 'a'), ".docx"},
        // 82 characters of three bytes each, then two of two: the cut must split neither kind.
        {"UTF-8", QString(82, QChar(0x6587)) + QString(2, QChar(0xe9)), ".docx"},
        {"no extension", QString(255, 'b'), ""},
    };
    const QString downloads = downloadsFolder();
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        QDir(downloads).removeRecursively();
        const QString name = test.stem + test.extension;
        ASSERT_LE(QFile::encodeName(name).size(), 255);
        const QString source = writeFile("cache/source", "cloud bytes");

        QStringList copies;
        for (int i = 0; i < 3; ++i) {
            const DownloadsCopy copy = copyToDownloads(source, name);
            ASSERT_TRUE(copy.succeeded) << copy.path.toStdString();
            EXPECT_EQ(readFile(copy.path), "cloud bytes");
            copies << QFileInfo(copy.path).fileName();
        }

        EXPECT_EQ(copies[0], name);
        for (int number : {1, 2}) {
            const QString copy = copies[number];
            const QString tail = QString("(%1)").arg(number) + test.extension;
            EXPECT_TRUE(copy.endsWith(tail)) << copy.toStdString();
            EXPECT_TRUE(test.stem.startsWith(copy.chopped(tail.size()))) << copy.toStdString();
            EXPECT_LE(QFile::encodeName(copy).size(), 255);
            EXPECT_GE(QFile::encodeName(copy).size(), 252);
        }
    }
}

// Each copy names its file only once it is whole, so all four are under way before any has a name.
TEST(DownloadsCopy, CopiesOfOneNameAskedForTogetherAllSucceedUnderDistinctNames)
{
    constexpr int copies = 4;
    constexpr int size = 64 << 20;
    QStringList sources;
    for (int number = 0; number < copies; ++number)
        sources << writeFile(QString("cache/%1/same.docx").arg(number),
                             QByteArray(size, 'a' + number));

    QList<DownloadsCopy> made;
    for (int number = 0; number < copies; ++number)
        made << DownloadsCopy();
    std::vector<std::thread> threads;
    for (int number = 0; number < copies; ++number)
        threads.emplace_back(
            [&, number] { made[number] = copyToDownloads(sources[number], "same.docx"); });
    for (std::thread &thread : threads)
        thread.join();

    const QString downloads = downloadsFolder();
    QStringList contents;
    for (const DownloadsCopy &copy : made) {
        EXPECT_TRUE(copy.succeeded) << copy.problem.toStdString();
        const QByteArray content = readFile(copy.path);
        EXPECT_EQ(content.size(), size);
        contents << content.left(1) + content.right(1);
    }
    contents.sort();
    EXPECT_EQ(contents, QStringList({"aa", "bb", "cc", "dd"}));
    EXPECT_THAT(
        QDir(downloads).entryList(QDir::Files | QDir::Hidden),
        testing::UnorderedElementsAre("same.docx", "same(1).docx", "same(2).docx", "same(3).docx"));
}

TEST(DownloadsCopy, ShortenedNameKeepsAVisibleStemAndOneThatCannotFitSaysWhy)
{
    const QString source = writeFile("cache/source", "cloud bytes");
    const QString marks = QString(127, QChar(0x301)) + "a";
    QStringList copies;
    for (int i = 0; i < 2; ++i) {
        const DownloadsCopy copy = copyToDownloads(source, marks + ".txt");
        ASSERT_TRUE(copy.succeeded) << copy.problem.toStdString();
        EXPECT_EQ(readFile(copy.path), "cloud bytes");
        copies << QFileInfo(copy.path).fileName();
    }
    EXPECT_EQ(copies, QStringList({"a.txt", "a(1).txt"}));

    struct Case
    {
        const char *what;
        QString name;
    };
    const Case refused[] = {
        {"long extension", "a." + QString(300, 'x')},
        {"extension of emoji", "a." + QString::fromUtf8("\U0001F600").repeated(70)},
        {"only marks", QString(200, QChar(0x301)) + ".txt"},
    };
    for (const Case &test : refused) {
        SCOPED_TRACE(test.what);
        const int linesBefore = loggedLines().size();
        const DownloadsCopy copy = copyToDownloads(source, test.name);
        EXPECT_FALSE(copy.succeeded);
        EXPECT_TRUE(copy.path.isEmpty());
        EXPECT_TRUE(copy.problem.contains("cannot be shortened")) << copy.problem.toStdString();
        const QStringList lines = loggedLines().mid(linesBefore);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains("into Downloads failed: " + copy.problem));
    }
    EXPECT_THAT(QDir(downloadsFolder()).entryList(QDir::Files | QDir::Hidden),
                testing::UnorderedElementsAre("a.txt", "a(1).txt"));
}

// However open the umask and the document in the cache, nobody else may write either.
TEST(DownloadsCopy, FolderAndCopyMadeUnderAnOpenUmaskAreNotOthersToWrite)
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QDir(downloads).removeRecursively();
    const mode_t usual = ::umask(0);
    const QString source = writeFile("cache/source", "cloud bytes");
    ::chmod(QFile::encodeName(source).constData(), 0666);
    const DownloadsCopy copy = copyToDownloads(source, "plan.docx");
    ::umask(usual);

    ASSERT_TRUE(copy.succeeded) << copy.problem.toStdString();
    struct stat folder = {};
    struct stat file = {};
    ASSERT_EQ(::stat(QFile::encodeName(downloads).constData(), &folder), 0);
    ASSERT_EQ(::stat(QFile::encodeName(copy.path).constData(), &file), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0755u);
    EXPECT_EQ(file.st_mode & 07777, 0644u);
}
