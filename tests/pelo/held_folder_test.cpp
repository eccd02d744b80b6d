#include "support/fixture.h"

#include <desktop/held_folder.h>

#include <QDir>

#include <sys/stat.h>

using desktop::HeldFolder;

// The way is followed as the system follows it: a relative link from the folder that holds it,
// ".." after a link from where the link led.
TEST(HeldFolder, FollowsTheWayAsTheSystemDoesAndNamesItWithoutLinks)
{
    const QString base = pelo::profile::path("way");
    ASSERT_TRUE(QDir().mkpath(base + "/real/inner"));
    ASSERT_TRUE(QDir().mkpath(base + "/links"));
    ASSERT_TRUE(QFile::link("../real/inner", base + "/links/relative"));
    ASSERT_TRUE(QFile::link(base + "/real", base + "/links/absolute"));
    writeFile(base + "/real/file");

    const struct
    {
        QString path;
        QString held;
        QString problem;
    } cases[] = {
        {base + "/links/relative", base + "/real/inner", {}},
        {base + "/links/relative/..", base + "/real", {}},
        {base + "/links/absolute/inner/../..", base, {}},
        {base + "/./real//inner/", base + "/real/inner", {}},
        {base + "/real/file", {}, base + "/real/file is not a folder"},
        {base + "/missing", {}, base + "/missing cannot be opened: No such file or directory"},
        {"relative/path", {}, "relative/path is no absolute path"},
    };
    for (const auto &[path, held, problem] : cases) {
        SCOPED_TRACE(path.toStdString());
        const HeldFolder folder(path, HeldFolder::ExistingOnly);
        EXPECT_EQ(folder.path(), held);
        EXPECT_EQ(folder.problem(), problem);
        EXPECT_EQ(folder.isOpen(), problem.isEmpty());
        if (folder.isOpen()) {
            EXPECT_EQ(QFileInfo(folder.descriptorPath()).canonicalFilePath(), held);
        }
    }
}

TEST(HeldFolder, MakesWhatIsMissingOnlyTheUsersWhateverTheUmask)
{
    const QString made = pelo::profile::path("made/a/b");
    const mode_t usual = ::umask(0777);
    const HeldFolder folder(made, HeldFolder::MakeMissing);
    ::umask(usual);
    ASSERT_TRUE(folder.isOpen()) << folder.problem().toStdString();
    for (const QString &path : {pelo::profile::path("made"), made}) {
        struct stat status = {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0700u) << path.toStdString();
    }
}
