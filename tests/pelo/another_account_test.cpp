// What another local account can do to a profile: name it first, swap it, or put something of its
// own into it, also while the host looks at it.
#include "support/fixture.h"
#include "support/journals.h"
#include "support/second_account.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace profile = pelo::profile;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat status = {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

// Every entry below the folder with its mode, to see that nothing there changed.
QStringList snapshot(const QString &folder)
{
    QStringList entries{QString("%1 .").arg(modeOf(folder), 0, 8)};
    QDirIterator found(folder,
                       QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString entry = found.next();
        entries << QString("%1 %2").arg(modeOf(entry), 0, 8).arg(entry);
    }
    entries.sort();
    return entries;
}

// The user's documents, as an earlier release or umask 022 leaves them.
QString makeDocuments(const QString &name)
{
    const QString folder = profile::path(name);
    writeFile(folder + "/plan.docx", "the user's own");
    EXPECT_TRUE(QDir().mkpath(folder + "/drafts"));
    writeFile(folder + "/drafts/old.docx", "older");
    for (const QString &file : {folder + "/plan.docx", folder + "/drafts/old.docx"})
        EXPECT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    for (const QString &inner : {folder, folder + "/drafts"})
        EXPECT_EQ(::chmod(QFile::encodeName(inner).constData(), 0755), 0);
    return folder;
}

// A name in the shared temporary folder, as a README or a script would choose one.
QString sharedName(const QString &what)
{
    static int number = 0;
    return QString("/tmp/nuv-%1-%2-%3").arg(what).arg(::getpid()).arg(++number);
}

// Runs a command as the other account and waits for it.
void runAsOther(const SecondAccount &other, const QString &command, const QStringList &arguments)
{
    QProcess process;
    process.start(other.program(), other.arguments(command, arguments));
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

void removeShared(const QStringList &names)
{
    for (const QString &name : names) {
        if (QFileInfo(name).isSymLink() || !QFileInfo(name).isDir())
            QFile::remove(name);
        else
            QDir(name).removeRecursively();
    }
}

constexpr double swapSeconds = 3;

enum class Entry { File, Folder, Link };

struct Race
{
    int tries = 0;
    long swaps = 0;
    // What went wrong, try by try.
    QStringList won;
};

// Tries again and again while the other account swaps. A try says what went wrong, if anything; a
// profile taken in it is wrong too, and the active one is taken back.
Race raceWith(QProcess &swapper, const std::function<QString()> &tryOnce)
{
    const QString active = profile::directory();
    Race race;
    while (swapper.state() != QProcess::NotRunning) {
        ++race.tries;
        if (const QString wrong = tryOnce(); !wrong.isEmpty())
            race.won << wrong;
        if (profile::directory() != active) {
            race.won << "took " + profile::directory();
            if (!profile::activate(active).isEmpty())
                break;
        }
        swapper.waitForFinished(0);
    }
    swapper.waitForFinished();
    race.swaps = swapper.readAllStandardOutput().trimmed().toLong();
    return race;
}

// Exchanges the two names, as the other account, for some seconds from the moment it returns.
void startSwapping(QProcess &swapper, const SecondAccount &other, const QString &first,
                   const QString &second)
{
    swapper.start(other.program(),
                  other.arguments(programPath("desktop_peer"),
                                  {"swap", first, second, QString::number(swapSeconds)}));
    ASSERT_TRUE(swapper.waitForStarted());
    while (!swapper.canReadLine())
        ASSERT_TRUE(swapper.waitForReadyRead(30000))
            << swapper.readAllStandardError().toStdString();
    ASSERT_EQ(swapper.readLine(), "ready\n");
}

} // namespace

// Another account makes the name first, as a link to a folder of the user's, or owns a folder on
// the way; the profile is taken from the way as it was checked, or not at all.
TEST(AnotherAccount, ProfileReachedThroughWhatAnotherAccountControlsIsRefusedAndLeftAsItWas)
{
    const SecondAccount other;
    if (!other.isThere())
        GTEST_SKIP() << other.whyNot().toStdString();
    const QString active = profile::directory();
    const QString documents = makeDocuments("docs");
    const QStringList before = snapshot(documents);

    const QString link = sharedName("link");
    const QString theirs = sharedName("theirs");
    const QString open = sharedName("open");
    const auto tidy = qScopeGuard([&] { removeShared({link, theirs, open}); });
    runAsOther(other, "ln", {"-s", documents, link});
    runAsOther(other, "sh",
               {"-c", "mkdir -m 755 \"$0\" && ln -s \"$1\" \"$0/p\"", theirs, documents});
    // A folder of the user's own that anyone may write, with no sticky bit: its names are anyone's.
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_TRUE(QFile::link(documents, open + "/p"));

    const struct
    {
        const char *name;
        QString profile;
        QString says;
    } cases[] = {
        {"another account's link to the user's folder", link,
         "the link " + link + " belongs to another account"},
        {"the user's folder below it", link + "/drafts",
         "the link " + link + " belongs to another account"},
        {"a folder of another account's on the way", theirs + "/p",
         "the folder " + theirs + " belongs to another account"},
        {"a link in a folder that anyone may write", open + "/p",
         "other accounts may replace the link " + open + "/p, as they may write to " + open},
    };
    for (const auto &[name, folder, says] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(profile::activate(folder), "the profile " + folder + " is refused: " + says);
        EXPECT_EQ(profile::directory(), active);
        EXPECT_EQ(snapshot(documents), before);
    }

    // The user's own link there, which nobody else can replace, leads to the folder it names.
    const QString own = sharedName("own");
    const auto tidyOwn = qScopeGuard([&] { removeShared({own}); });
    ASSERT_TRUE(QFile::link(documents, own));
    EXPECT_EQ(profile::activate(own), QString());
    EXPECT_EQ(profile::directory(), documents);
    ASSERT_EQ(profile::activate(active), QString());
}

// Between any look at the name and any use of it, the other account exchanges its link to the
// user's folder with one to its own folder that anyone may write.
TEST(AnotherAccount, ProfileNameSwappedWhileItIsTakenCannotBeWon)
{
    const SecondAccount other;
    if (!other.isThere())
        GTEST_SKIP() << other.whyNot().toStdString();
    const QString documents = makeDocuments("docs");
    const QStringList before = snapshot(documents);
    const QString name = sharedName("race");
    const QString spare = name + ".swap";
    const QString theirs = sharedName("theirs");
    const auto tidy = qScopeGuard([&] { removeShared({name, spare, theirs}); });
    runAsOther(other, "sh",
               {"-c", R"(mkdir -m 777 "$0" && ln -s "$1" "$2" && ln -s "$0" "$3")", theirs,
                documents, name, spare});

    QProcess swapper;
    startSwapping(swapper, other, name, spare);
    const Race race = raceWith(swapper, [&] {
        const QString problem = profile::activate(name);
        return problem.startsWith("the profile ") ? QString() : "accepted";
    });

    EXPECT_GT(race.swaps, 0);
    EXPECT_GT(race.tries, 10);
    EXPECT_THAT(race.won, testing::IsEmpty());
    EXPECT_THAT(QDir(theirs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                testing::IsEmpty());
    EXPECT_EQ(snapshot(documents), before);
}

// An earlier release left cloud/ open to anyone. While the host walks it, the other account
// exchanges a folder that it made in a folder of its own there, with the names of the user's
// documents and many more, with a link to those documents.
TEST(AnotherAccount, WalkThatMakesAnEarlierProfilePrivateNeverLeavesItWhileLinksAreSwappedIn)
{
    const SecondAccount other;
    if (!other.isThere())
        GTEST_SKIP() << other.whyNot().toStdString();
    const QString documents = makeDocuments("docs");
    const QStringList before = snapshot(documents);
    // Where the other account can reach it.
    const QString earlier = sharedName("earlier");
    const auto tidy = qScopeGuard([&] { removeShared({earlier}); });
    const QString cloud = earlier + "/cloud";
    writeFile(cloud + "/100/plan.docx");
    ASSERT_EQ(::chmod(QFile::encodeName(earlier).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(cloud).constData(), 0777), 0);
    runAsOther(other, "sh",
               {"-c", R"(mkdir -p "$0/drafts" && : >"$0/plan.docx" && : >"$0/drafts/old.docx" &&
                         for n in $(seq 300); do : >"$0/$n"; done && ln -s "$1" "$0.link")",
                cloud + "/x/y", documents});

    // In a folder of its own, which the walk does not make private, so that it can go on swapping.
    QProcess swapper;
    startSwapping(swapper, other, cloud + "/x/y", cloud + "/x/y.link");
    const Race race = raceWith(swapper, [&] {
        // As the earlier release leaves it each time it runs.
        ::chmod(QFile::encodeName(cloud).constData(), 0777);
        QFile::remove(earlier + "/.private");
        const QString problem = profile::activate(earlier);
        if (snapshot(documents) != before)
            return QString("the documents changed");
        return problem.endsWith(" belongs to another account, and is not read") ? QString()
                                                                                : problem;
    });

    EXPECT_GT(race.swaps, 0);
    EXPECT_GT(race.tries, 10);
    EXPECT_THAT(race.won, testing::IsEmpty());
    EXPECT_EQ(snapshot(documents), before);
}

// Another account's file anywhere below the profile, as one put into a folder that an earlier
// release left open, would be handed on as the user's cloud file.
TEST(AnotherAccount, EntryOfAnotherAccountDeepBelowTheProfileIsRefusedWithOneLine)
{
    const SecondAccount other;
    if (!other.isThere())
        GTEST_SKIP() << other.whyNot().toStdString();
    const QString active = profile::directory();
    const QString elsewhere = writeFile("elsewhere.docx", "the user's own");
    const struct
    {
        const char *name;
        const char *entry;
        Entry kind;
    } cases[] = {
        {"a cached copy", "cloud/100/cache/1001/launch-plan.docx", Entry::File},
        {"a folder of the cache", "cloud/100/cache/1002", Entry::Folder},
        {"a link in the cache", "cloud/100/cache/1003/n1.docx", Entry::Link},
        {"a file of the server", "server/content/1006", Entry::File},
    };
    int number = 0;
    for (const auto &[name, entry, kind] : cases) {
        SCOPED_TRACE(name);
        // Beside the active profile, which would otherwise hold them too.
        const QString folder = QDir(active + QString("/../deep-%1").arg(++number)).absolutePath();
        const QString path = folder + '/' + entry;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        if (kind == Entry::Folder)
            ASSERT_TRUE(QDir().mkpath(path));
        else if (kind == Entry::Link)
            ASSERT_TRUE(QFile::link(elsewhere, path));
        else
            writeFile(path, "another account's 19");
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), other.userId(), 0), 0);

        EXPECT_EQ(profile::activate(folder),
                  "the profile file " + path + " belongs to another account, and is not read");
        EXPECT_EQ(profile::directory(), active);
        EXPECT_FALSE(QFileInfo::exists(folder + "/host.json"));
    }

    // The user's own link deep below is left as it is, and not followed.
    const QString folder = QDir(active + "/../own-link").absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder + "/cloud/100/cache/1004"));
    ASSERT_TRUE(QFile::link(elsewhere, folder + "/cloud/100/cache/1004/plan.docx"));
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0644), 0);
    EXPECT_EQ(profile::activate(folder), QString());
    EXPECT_EQ(modeOf(elsewhere), 0644u);
    ASSERT_EQ(profile::activate(active), QString());
}

// The release before marked the profile as made private; an earlier one, run again afterwards,
// wrote new files as its umask had them.
TEST(AnotherAccount, FilesThatAnEarlierReleaseOpenedAfterwardsArePrivateOnceTheHostRunsAgain)
{
    const QString active = profile::directory();
    const QString folder = profile::path("reused");
    ASSERT_EQ(profile::activate(folder), QString());
    ASSERT_TRUE(QFileInfo::exists(folder + "/.private"));
    ASSERT_EQ(profile::activate(active), QString());

    const QString content = writeFile(folder + "/server/content/1006");
    const QString cached = writeFile(folder + "/cloud/100/cache/1005/n1.docx");
    for (const char *above : {"server", "server/content", "cloud", "cloud/100", "cloud/100/cache"})
        ASSERT_EQ(::chmod(QFile::encodeName(folder + '/' + above).constData(), 0700), 0);
    for (const QString &file : {content, cached})
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(cached).path()).constData(), 0755), 0);

    ASSERT_EQ(profile::activate(folder), QString());
    EXPECT_EQ(modeOf(content), 0600u);
    EXPECT_EQ(modeOf(cached), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(cached).path()), 0700u);
    EXPECT_THAT(loggedLines("pelo").filter("were open to other users"),
                testing::ElementsAre(QString("3 files and folders of the profile %1 were open to "
                                             "other users; now only their owner may read them")
                                         .arg(folder)));
    ASSERT_EQ(profile::activate(active), QString());
}
