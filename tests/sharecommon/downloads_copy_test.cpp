#include "share/common/downloads_copy.h"
#include "support/fixture.h"

#include <QDir>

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
