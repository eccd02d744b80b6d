/*
 * Runs the nuvhost program as a child process and checks what its caller sees: the exit code, the
 * error line and the standard output. One-off commands are started with QProcess and awaited with
 * hasFinished, while the serve command is driven through HostProcess with one JSON object to a
 * line. Exit code 2 stands for bad arguments, 1 for an unusable display or profile or a share that
 * failed, and 0 for a command that did its work. The tests on the desktop also need xdotool and a
 * window manager, since they close windows with a key as a user does.
 */
#include "support/fixture.h"
#include "support/full_disk.h"
#include "support/host_process.h"
#include "support/journals.h"
#include "support/page_server.h"
#include "support/sync_service.h"

#include <pelo/kcc.h>

#include <QDir>
#include <QElapsedTimer>

#include <unistd.h>

using testing::ElementsAre;

namespace {

bool hasFinished(const QProcess &process)
{
    return waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000);
}

// The window manager can miss a key while it takes up the window or a new keyboard.
bool closeActiveWindowOf(QProcess &host)
{
    // Each try presses the key and then waits briefly for a line of output, since a host prints
    // its result when its window has closed. If none comes, the outer wait presses the key again.
    // The line is only looked for, not read, so the test can still compare the whole output
    // afterwards.
    const auto pressKey = [&] {
        QProcess user;
        user.start("xdotool", {"key", "alt+F4"});
        return hasFinished(user) && waitUntil([&] { return host.canReadLine(); }, 200);
    };
    return waitUntil(pressKey, 60000);
}

TEST(Nuvhost, BadArgumentsGetOneLineAndExitCode2)
{
    // This file exists, so the cases with a bad picture path get past the check of the document
    // and are refused for the picture.
    const QString document = writeFile("plan.docx");
    const struct
    {
        QStringList arguments;
        // What the line says, where it matters.
        QByteArray says;
    } cases[] = {
        {{}, ""},
        {{"dance"}, ""},
        {{"--loud", "serve"}, ""},
        {{"serve", "--modal"}, ""},
        {{"share"}, ""},
        {{"share", "/no/such.docx"}, ""},
        {{"share", document, "--unattended", "/no/such/dir/x.png"}, "cannot save the picture"},
        {{"share", document, "--unattended", QDir::tempPath()}, "cannot save the picture"},
        {{"send", "/no/such.docx"}, ""},
        {{"send", "/"}, ""},
        {{"show"}, ""},
        {{"show", "10"}, ""},
        {{"show", "-1"}, "\"-1\" is not the number or name of a widget type"},
        {{"show", "--modal", "-12"}, "\"-12\" is not the number or name of a widget type"},
        {{"show", "Testwindow"}, "is not the number or name"},
        {{"show", "1", "2"}, ""},
        {{"show", "1", "--args", "[]"}, ""},
        {{"show", "1", "--ext"}, ""},
        {{"show", "6"}, "type 6 needs an \"action\""},
        {{"show", "JsRouterHostWindow", "--remote", "--ext", R"({"action": 6})"}, "needs an"},
    };
    for (const auto &[arguments, says] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess host;
        host.start(programPath("nuvhost"), arguments);
        ASSERT_TRUE(hasFinished(host));
        EXPECT_EQ(host.exitCode(), 2);
        const QByteArray errors = host.readAllStandardError();
        // One line break means that the reason stands alone, with no usage text or Qt warning
        // around it.
        EXPECT_EQ(errors.count('\n'), 1);
        EXPECT_TRUE(errors.contains(says)) << errors.toStdString();
        EXPECT_EQ(host.readAllStandardOutput(), "");
    }
}

TEST(Nuvhost, HelpListsTheCommandsAndTheWidgetTypes)
{
    QProcess host;
    host.start(programPath("nuvhost"), {"--help"});
    ASSERT_TRUE(hasFinished(host));
    EXPECT_EQ(host.exitCode(), 0);
    const QByteArray help = host.readAllStandardOutput();
    for (const char *text : {"share FILE", "send FILE", "show TYPE", "serve", "1 TestWindow",
                             "6 JsRouterHostWindow", "9 FailedUploadTaskRetryWindow"})
        EXPECT_TRUE(help.contains(text)) << text;
    EXPECT_FALSE(help.contains("Invalid"));
}

TEST(Nuvhost, ProfileThatOthersMayChangeGetsOneLineAndExitCode1)
{
    const QString folder = pelo::profile::path("shared");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The owner keeps full access, so the write permission of others is the one thing that can
    // lead to the refusal. The rights are set apart from mkpath because the umask has a say in
    // those of a new folder.
    ASSERT_TRUE(QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          | QFile::WriteOther | QFile::ExeOther));

    QProcess host;
    host.start(programPath("nuvhost"), {"--profile", folder, "serve"});
    ASSERT_TRUE(hasFinished(host));
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_EQ(host.readAllStandardError(),
              "nuvhost: other users may change the profile " + QFile::encodeName(folder)
                  + "; take their write permission away\n");
    EXPECT_EQ(host.readAllStandardOutput(), "");
    // The refusal has to come before the program writes its configuration into a folder that
    // others may change.
    EXPECT_FALSE(QFile::exists(folder + "/host.json"));
}

// A profile that no one may write to, not even the superuser: its folder is mounted read-only for
// the program alone.
void startOnReadOnlyProfile(QProcess &host, const QString &folder, const QStringList &arguments)
{
    const QStringList command =
        QStringList{programPath("nuvhost"), "--profile", folder} + arguments;
    // Permission bits hold back an ordinary user but not the superuser, so only the second case
    // needs a mount.
    if (::geteuid() != 0) {
        // ASSERT_TRUE works only in a function that returns void, and a failure leaves this
        // function alone, not the test that called it.
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        return host.start(command.first(), command.mid(1));
    }
    // The shell gets the folder as $0 and the program with its arguments as "$@", so paths with
    // spaces stay whole and are not read as shell text. Binding the folder onto itself makes it a
    // mount of its own, which the second call can then turn read-only. Through exec the program
    // takes the place of the shell, so the exit code that QProcess reports is the program's.
    const QString script =
        R"(mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@")";
    // unshare gives the child a mount namespace of its own, and private propagation keeps the new
    // mount out of the test's view. The test can therefore still read the folder as before, and
    // the mount goes when the last process in that namespace ends.
    host.start("unshare",
               QStringList{"--mount", "--propagation", "private", "sh", "-c", script, folder}
                   + command);
}

TEST(Nuvhost, UnusableDisplayOrProfileGetsOneLineAndExitCode1)
{
    const QString document = writeFile("plan.docx");
    const QString readOnly = pelo::profile::path("read-only");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // Rights for the owner alone keep this profile from being refused because others may change
    // it, as in the test above, before the program gets as far as writing.
    ASSERT_TRUE(
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Has to be written while the folder still accepts it. The end of the test reads it again to
    // see that no run changed it.
    writeFile(readOnly + "/host.json", "{}");

    const struct
    {
        QStringList arguments;
        // Null leaves the display of the test itself in place, so that the cases about the profile
        // do not fail for want of a display.
        const char *display;
        bool isProfileReadOnly;
        QByteArray says;
    } cases[] = {
        {{"show", "1"}, ":987", false, "cannot reach the X display \":987\""},
        {{"share", document}, ":987", false, "cannot reach the X display"},
        {{"serve"}, ":987", false, "cannot reach the X display"},
        {{"show", "1"}, nullptr, true, "cannot write to the profile"},
        {{"share", document, "--unattended", pelo::profile::path("share.png")},
         nullptr,
         true,
         "cannot write to the profile"},
    };
    for (const auto &[arguments, display, isProfileReadOnly, says] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess host;
        if (display) {
            // Starts from a full copy because setProcessEnvironment replaces the whole
            // environment; with DISPLAY alone the program would lose variables such as PATH and
            // HOME.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("DISPLAY", display);
            host.setProcessEnvironment(environment);
        }
        if (isProfileReadOnly)
            startOnReadOnlyProfile(host, readOnly, arguments);
        else
            host.start(programPath("nuvhost"), arguments);
        ASSERT_TRUE(hasFinished(host));
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(host.exitCode(), 1);
        const QByteArray errors = host.readAllStandardError();
        EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
        EXPECT_TRUE(errors.startsWith("nuvhost: " + says)) << errors.toStdString();
        EXPECT_EQ(host.readAllStandardOutput(), "");
    }
    EXPECT_EQ(readFile(readOnly + "/host.json"), "{}");
    // An ordinary user took the write permission away in startOnReadOnlyProfile; with it back, the
    // folder can be emptied again.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(Nuvhost, ServeReportsBadCommandsAndAnswersAllBeforeItEnds)
{
    configureHost("preloadWebEngine", false);
    HostProcess host;
    // Written to the process as raw text, since the first line is not JSON at all. The last line
    // has no line break after it and must still be answered before the host ends.
    host.process().write(R"(nonsense
        {"op": "dance", "type": 1}
        {"op": "show", "type": 0}
        {"op": "show", "type": 1, "args": "text"}
        {"op": "show", "type": 1, "modality": 3}
        {"op": "create", "type": 1, "modality": "modal"}
        {"op": "exists", "type": "KNuvCloudWidgetType_TestWindow", "remote": true})");
    host.finish();

    const QList<QJsonObject> errors = host.takeEvents("error");
    // Of the seven lines the first six are wrong, and each gives one error in the order of
    // sending. So errors[3] belongs to the text given as "args", errors[4] to the modality 3 and
    // errors[5] to the modality given as a word.
    ASSERT_EQ(errors.size(), 6);
    EXPECT_EQ(errors[3]["op"], "show");
    EXPECT_EQ(errors[4]["op"], "show");
    EXPECT_EQ(errors[5], json(R"({"event": "error", "op": "create",
        "message": "create: \"modality\" takes a number: 1 modal, 2 modeless, 3 refused"})"));
    // The type was asked for by its name and comes back as its number, 1.
    EXPECT_THAT(host.takeEvents("exists"),
                ElementsAre(json(R"({"event": "exists", "type": 1, "value": false})")));
}

TEST(Nuvhost, ShowPrintsTheResultWhenAnotherProcessClosesTheWindow)
{
    HostProcess other;
    QProcess host;
    host.start(programPath("nuvhost"), {"show", "TestWindow", "--remote"});
    // The closeAll may go out only when the other host sees the window, or it could arrive too
    // early and find nothing to close.
    ASSERT_TRUE(waitUntil([&] { return other.exists(1, true); }, 60000));

    other.send({{"op", "closeAll"}, {"remote", true}});
    ASSERT_TRUE(hasFinished(host));
    EXPECT_EQ(host.readAllStandardOutput(), "{\"value\":\"test\"}\n");
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
}

// A peer that has read what a host answered finds in the journal what the host did before it.
TEST(Nuvhost, EventsOfAServingHostAreInTheJournalOnceItTellsOfThem)
{
    configureHost("preloadWebEngine", false);
    HostProcess host;
    for (int shown = 1; shown <= 2; ++shown) {
        host.show(json(R"({"type": 9, "ext": {"Action": 51, "RemainingStorage": "12 GB",
            "FilesizeLimit": "2 GB"}})"));
        // Read without any waiting: after the first window there must be one record and after the
        // second two. A host that answered first and wrote its journal later would fail here.
        EXPECT_EQ(usageEvents("cloud_retry_popup_show").size(), shown);
        host.closeOwnWindows();
    }
    host.finish();
}

// The generation of the share dialog, by its year.
class NuvhostInEachGeneration : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // 2024 runs with the switches as they are. For 2023 the V2 switch is off and the older one
        // on; for 2022 both are off.
        if (GetParam() != 2024) {
            configureHost("productSwitches/isSupportShareAndCooperationV2", false);
            configureHost("productSwitches/isSupportShareAndCooperation", GetParam() == 2023);
        }
    }
};

// The second share finds the document shared, and its dialog shows the link at once.
TEST_P(NuvhostInEachGeneration, UnattendedSharePrintsTheSameLinkEachTimeAndSavesAPicture)
{
    const QString document = writeFile("documents/my plan.docx");
    QList<QByteArray> links;
    for (const char *name : {"first.png", "again.png"}) {
        const QString picture = pelo::profile::path(name);
        QProcess host;
        host.start(programPath("nuvhost"), {"share", document, "--unattended", picture});
        ASSERT_TRUE(hasFinished(host));
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
        // QImage gives a height of 0 for a file that is missing or cannot be read, so this covers
        // a picture that was never saved as well as one that is too small.
        EXPECT_GT(QImage(picture).height(), 200);
        links.append(host.readAllStandardOutput());
    }
    // The expression has to match the whole output: one address and its line break. The address
    // itself may hold neither spaces nor line breaks, so a second line would fail.
    EXPECT_THAT(links[0].toStdString(), testing::MatchesRegex("https?://[^ \n]+\n"));
    // The page server's port is another in each run.
    EXPECT_EQ(links[1].split('/').last(), links[0].split('/').last());
}

// The first argument is left empty, so the tests carry no prefix and are told apart by index: 0 is
// 2024, 1 is 2023 and 2 is 2022.
INSTANTIATE_TEST_SUITE_P(, NuvhostInEachGeneration, testing::Values(2024, 2023, 2022));

// Any page that shows an error in place of its content ends the wait, not only the error page.
TEST(Nuvhost, UnattendedShareEndsOnAPageThatShowsAnError)
{
    // Both pages are set to fail before the host starts, so the failure is in place when it first
    // asks for one.
    PageServer pages;
    for (const char *path : {"/kshare", "/pcsharefile"})
        pages.fail(path);
    const QString picture = pelo::profile::path("share.png");
    QProcess host;
    host.start(programPath("nuvhost"),
               {"share", writeFile("documents/plan.docx"), "--unattended", picture});
    ASSERT_TRUE(hasFinished(host));
    EXPECT_EQ(host.exitCode(), 1);
    const QByteArray errors = host.readAllStandardError();
    EXPECT_TRUE(errors.contains("nuvhost: the dialog shows no link; see " + picture.toUtf8()))
        << errors.toStdString();
    EXPECT_EQ(host.readAllStandardOutput(), "");
    // The error line sends the user to the picture, so it has to be there although the share
    // failed.
    EXPECT_GT(QImage(picture).height(), 200);
}

// A page that shows its own error in place of the link ends the wait as soon as it shows it.
TEST(Nuvhost, UnattendedShareEndsAtOnceOnAPagesOwnError)
{
    SyncService service;
    service.refuse("getCollaborators", "serverError", "The cloud is resting.");
    const QString picture = pelo::profile::path("share.png");
    QProcess host;
    QElapsedTimer sinceStarted;
    sinceStarted.start();
    host.start(programPath("nuvhost"),
               {"share", writeFile("documents/plan.docx"), "--unattended", picture});
    // Waits far longer than the limit checked below, so that a slow run still ends, leaves its
    // time in the test report and fails on the limit rather than on the wait.
    ASSERT_TRUE(waitUntil([&] { return host.state() == QProcess::NotRunning; }, 120000));
    RecordProperty("endedAfterMs", int(sinceStarted.elapsed()));
    EXPECT_LT(sinceStarted.elapsed(), 30000);
    EXPECT_EQ(host.exitCode(), 1);
    const QByteArray errors = host.readAllStandardError();
    EXPECT_TRUE(errors.contains("nuvhost: the dialog shows no link; see " + picture.toUtf8()))
        << errors.toStdString();
    EXPECT_EQ(host.readAllStandardOutput(), "");
}

// What the profile holds that a run may write: its configuration, the settings store, and the
// cloud's records and content.
QMap<QString, QByteArray> storedFiles()
{
    // Maps each name to its bytes, so comparing two of these maps finds a file that was added,
    // removed, cut short or changed.
    QMap<QString, QByteArray> files;
    for (const char *name : {"host.json", "store.json", "server/state.json"})
        files.insert(name, readFile(name));
    const QDir content(pelo::profile::path("server/content"));
    // Hidden files count too, so a half-written file left behind under a name with a leading dot
    // would show up in the comparison.
    for (const QString &name : content.entryList(QDir::Files | QDir::Hidden))
        files.insert("server/content/" + name, readFile(content.filePath(name)));
    return files;
}

TEST(Nuvhost, UnattendedShareOnAFullDiskFailsWithOneLineAndKeepsTheProfile)
{
    SyncService service;
    // Keeps the page server running, which writes nothing of the profile's while it serves.
    configureHost("preloadWebEngine", false);
    HostProcess keeper;
    // Puts something into the settings store, so that it has content to lose when the disk is
    // full.
    ASSERT_TRUE(pelo::kcc::flushWrite("real_name_auth", "1"));
    ASSERT_TRUE(pelo::kcc::flushWrite("recentFolders", QVariantList{"/home/ann/Documents"}));
    const QString picture = pelo::profile::path("share.png");
    const auto share = [&](const QString &document) {
        QProcess host;
        host.start(programPath("nuvhost"), {"share", document, "--unattended", picture});
        EXPECT_TRUE(hasFinished(host));
        return std::make_tuple(host.exitCode(), host.readAllStandardOutput(),
                               host.readAllStandardError());
    };
    // This share still has room and must succeed, as it leaves the cloud the record and the
    // content that the failing share may not touch.
    ASSERT_EQ(std::get<0>(share(writeFile("documents/first.docx", QByteArray(981, 'f')))), 0);
    const QMap<QString, QByteArray> before = storedFiles();
    // Shows that storedFiles looks where the cloud puts its content. Otherwise the comparison at
    // the end could hold simply because that folder was not seen.
    ASSERT_THAT(before.keys(), testing::Contains("server/content/1001"));
    for (const QByteArray &content : before)
        ASSERT_GT(content.size(), FullDisk::roomForALock);

    const QString second = writeFile("documents/second.docx", QByteArray(981, 's'));
    const FullDisk disk({service.processId()}, FullDisk::OnlyThoseNamed);
    const auto [exitCode, output, errors] = share(second);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(output, "");
    // As the superuser, the browser engine adds a line of its own.
    const QList<QByteArray> lines = errors.split('\n');
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const QByteArray &line) { return line.startsWith("nuvhost: "); }),
              1)
        << errors.toStdString();
    EXPECT_EQ(storedFiles(), before);
}

TEST(NuvhostOnDesktop, SendEndsWhenTheUserClosesTheWindow)
{
    QProcess host;
    host.start(programPath("nuvhost"), {"send", writeFile("plan.docx")});
    // The key goes to whichever window is active. With --sync, xdotool first waits for a window of
    // this title to appear and then for it to become active.
    QProcess user;
    user.start(
        "xdotool",
        {"search", "--sync", "--onlyvisible", "--name", "Send file", "windowactivate", "--sync"});
    ASSERT_TRUE(hasFinished(user));
    ASSERT_TRUE(closeActiveWindowOf(host));

    ASSERT_TRUE(hasFinished(host));
    EXPECT_EQ(host.readAllStandardOutput(), "{}\n");
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
}

TEST(NuvhostOnDesktop, ShowEndsWhenTheUserClosesTheWindow)
{
    // Runs once without an option and once with --modal; both must print the same result and end
    // in the same way.
    for (const QStringList &options : {QStringList(), QStringList("--modal")}) {
        QProcess host;
        host.start(programPath("nuvhost"), QStringList{"show", "1"} + options);
        ASSERT_TRUE(closeActiveWindowOf(host));

        ASSERT_TRUE(hasFinished(host));
        EXPECT_EQ(host.readAllStandardOutput(), "{\"value\":\"test\"}\n");
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(host.exitCode(), 0);
    }
}

// The router's own window stays hidden and open: through the server, too, nuvhost follows the
// widget that its page opens.
class NuvhostRouterOnDesktop : public testing::TestWithParam<bool>
{
};

TEST_P(NuvhostRouterOnDesktop, EndsWhenItsWidgetCloses)
{
    QStringList arguments{"show", "6", "--ext", R"({"action": "CreateTeam"})"};
    // The parameter decides only whether the widget is asked for through the server. What follows
    // is the same for both, and so must be the output.
    if (GetParam())
        arguments.append("--remote");
    QProcess host;
    host.start(programPath("nuvhost"), arguments);
    QProcess user;
    // The name is a pattern, and "." matches any title of at least one character, so windows
    // without a title are passed over.
    user.start("xdotool",
               {"search", "--sync", "--onlyvisible", "--pid", QString::number(host.processId()),
                "--name", ".", "windowactivate", "--sync"});
    ASSERT_TRUE(hasFinished(user));
    ASSERT_TRUE(closeActiveWindowOf(host));

    ASSERT_TRUE(hasFinished(host));
    EXPECT_EQ(host.readAllStandardOutput(), "{}\n");
    EXPECT_EQ(host.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(InProcess, NuvhostRouterOnDesktop, testing::Values(false));
INSTANTIATE_TEST_SUITE_P(ThroughTheServer, NuvhostRouterOnDesktop, testing::Values(true));

TEST(NuvhostOnDesktop, ShareCheckThatFailsBeforeTheFirstPageLeavesAWindowToClose)
{
    // The request below has a filePath but neither a fileId nor a localPath, and that is what the
    // check complains of in the log.
    QProcess host;
    host.start(programPath("nuvhost"),
               {"show", "2", "--ext",
                R"({"pageType": "Page_OpenShare", "showCollaborationWeb": true,
                    "opSource": "startpage", "fileName": "plan.docx", "filePath": "/x/plan.docx"})"});
    // The window is a dot until the first output, and that one says the check failed.
    const auto grownWindow = [&]() -> QString {
        // "%@" applies getwindowgeometry to every window that the search found, and --shell prints
        // the answers as NAME=value lines.
        QProcess user;
        user.start("xdotool",
                   {"search", "--onlyvisible", "--pid", QString::number(host.processId()), "--name",
                    ".", "getwindowgeometry", "--shell", "%@"});
        if (!hasFinished(user))
            return {};
        // One block of WINDOW=, X=, Y=, WIDTH=, HEIGHT= and SCREEN= lines for each window.
        QString window;
        // Relies on WINDOW= and WIDTH= coming before HEIGHT= in a block. For WINDOW=7, WIDTH=1,
        // HEIGHT=1 nothing is returned and the loop goes on; a next block with WINDOW=8,
        // WIDTH=440, HEIGHT=300 then returns "8".
        int width = 0;
        for (const QString &line : QString(user.readAllStandardOutput()).split('\n')) {
            const QString value = line.section('=', 1);
            if (line.startsWith("WINDOW="))
                window = value;
            else if (line.startsWith("WIDTH="))
                width = value.toInt();
            else if (line.startsWith("HEIGHT=") && width > 1 && value.toInt() > 1)
                return window;
        }
        return {};
    };
    ASSERT_TRUE(waitUntil([&] { return !grownWindow().isEmpty(); }, 60000));
    QProcess user;
    // The wait above reports only that there is such a window, so its id is asked for once more.
    user.start("xdotool", {"windowactivate", "--sync", grownWindow()});
    ASSERT_TRUE(hasFinished(user));
    ASSERT_TRUE(closeActiveWindowOf(host));

    ASSERT_TRUE(hasFinished(host));
    EXPECT_EQ(host.readAllStandardOutput(), "{}\n");
    EXPECT_EQ(host.exitCode(), 0);
    // The window would close in the same way after a check that went well, so the log has to show
    // that this one failed, and for the expected reason.
    const QList<QJsonObject> log = pelo::profile::records("log");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QJsonObject &line) {
        return line["text"].toString().contains("param error, fileId or localPath empty");
    }));
}

} // namespace
