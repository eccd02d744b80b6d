/*
 * Checks that a prepare that is refused or comes too late gives its reason, that the start after
 * it repeats that reason, and that neither leaves anything on disk. Each test runs host_order_peer
 * as a process of its own through callOutOfOrder, which turns the labelled lines of its standard
 * output into an Answers. The tests then compare the two texts and look at the file system from
 * outside.
 */
#include "support/fixture.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

namespace {

using testing::HasSubstr;

// A line that the peer never printed leaves its field as it is here, so -1 means that no time was
// given; a measured time is 0 or more.
struct Answers
{
    QString prepare;
    QString start;
    qint64 startMs = -1;
};

// Runs a host that calls the stand-in host out of order, with every Qt warning fatal, as a host may
// run.
Answers callOutOfOrder(const char *order, const QString &profile)
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt aborts a process with this set at its first warning, which the check for NormalExit below
    // then catches.
    environment.insert("QT_FATAL_WARNINGS", "1");
    host.setProcessEnvironment(environment);
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(programPath("host_order_peer"), {order, profile});
    EXPECT_TRUE(waitUntil([&] { return host.state() == QProcess::NotRunning; }, 90000));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
    Answers answers;
    for (const QByteArray &line : host.readAllStandardOutput().split('\n')) {
        const QString text = QString::fromUtf8(line);
        // mid skips the label with its space: "prepare: " has 9 characters, so "prepare: denied"
        // gives "denied". Lines with any other beginning are ignored.
        if (text.startsWith("prepare: "))
            answers.prepare = text.mid(9);
        else if (text.startsWith("start: "))
            answers.start = text.mid(7);
        else if (text.startsWith("startMs: "))
            answers.startMs = text.mid(9).toLongLong();
    }
    return answers;
}

// Each name below the folder with its size, permissions and time of change.
QStringList snapshot(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        entries.append(QString("%1 %2 %3 %4")
                           .arg(entry.filePath())
                           .arg(entry.size())
                           .arg(int(entry.permissions()))
                           .arg(entry.lastModified().toMSecsSinceEpoch()));
    }
    // QDirIterator promises no order, so two snapshots of an unchanged folder are sure to be equal
    // only once sorted.
    entries.sort();
    return entries;
}

TEST(HostOrder, PrepareAfterTheApplicationObjectSaysSoAndChoosesNoProfile)
{
    const QString profile = pelo::profile::path("later/profile");
    const Answers answers = callOutOfOrder("late", profile);
    EXPECT_THAT(answers.prepare.toStdString(), HasSubstr("after the application object"));
    EXPECT_EQ(answers.start, answers.prepare);
    // Looks for the parent, so a run that made only the first folder of the path fails too.
    EXPECT_FALSE(QFileInfo::exists(pelo::profile::path("later")));
}

// Far above what refusing costs, and far below starting the servers of a profile.
constexpr qint64 atOnceMs = 3000;

TEST(HostOrder, StartAfterARefusedPrepareGivesItsReasonAtOnceAndWritesNothing)
{
    const QString open = pelo::profile::path("open to all");
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::Permissions(0x7777)));
    const QString plain = writeFile("plain");
    // The second path leads through a regular file, so no folder can be made there.
    const std::pair<const char *, QString> cases[] = {
        {"open to all", open},
        {"below a file", plain + "/profile"},
    };
    for (const auto &[name, profile] : cases) {
        SCOPED_TRACE(name);
        const QStringList before = snapshot(open) + QStringList(readFile(plain));
        const Answers answers = callOutOfOrder("refused", profile);
        EXPECT_FALSE(answers.prepare.isEmpty());
        EXPECT_EQ(answers.start, answers.prepare);
        // Without this, a missing startMs line would pass the upper limit with its -1.
        EXPECT_GE(answers.startMs, 0);
        EXPECT_LT(answers.startMs, atOnceMs);
        EXPECT_EQ(snapshot(open) + QStringList(readFile(plain)), before);
    }
}

} // namespace
