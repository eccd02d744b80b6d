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
