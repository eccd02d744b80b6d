/*
 * Runs the host program through a share, a send and a series of other windows with a known session
 * id configured, then searches the profile's journals for that id. The journals are read once the
 * last host has finished, and three of them must have content, so that finding no id means
 * something.
 */
#include "support/fixture.h"
#include "support/host_process.h"

#include <QDir>

namespace {

constexpr char sessionId[] = "sid-5e1c7a0b93d4f2";
// Long enough for each window's pages to load and make their first calls.
constexpr int settleMs = 5000;

bool hasFinished(QProcess &process)
{
    // A process that crashed or could not start also counts as finished, so success has to be read
    // from the exit code.
    return waitUntil([&] { return process.state() == QProcess::NotRunning; }, 120000);
}

// Every journal of the profile: the log, usage events, launched commands, and the others.
QMap<QString, QByteArray> journals()
{
    QMap<QString, QByteArray> contents;
    const QDir profile(pelo::profile::path("."));
    for (const QString &name : profile.entryList({"*.jsonl"}, QDir::Files))
        contents.insert(name, readFile(profile.filePath(name)));
    return contents;
}

// The session id is the account's secret: pages get it as a cookie, and it is written nowhere.
TEST(SessionSecrecy, SessionIdIsInNoJournalAfterEveryWindowHasRun)
{
    configureHost("account/sessionId", sessionId);
    configureHost("editionSwitches/SupportSendFileWindow", true);
    const QString document = writeFile("documents/plan.docx");

    QProcess share;
    share.start(programPath("nuvhost"),
                {"share", document, "--unattended", pelo::profile::path("share.png")});
    ASSERT_TRUE(hasFinished(share));
    EXPECT_EQ(share.exitCode(), 0) << share.readAllStandardError().toStdString();

    QProcess send;
    send.start(programPath("nuvhost"), {"send", document});
    QProcess user;
    // With --sync the search blocks until a visible window of that name exists, so its end marks
    // the moment the send window is up.
    user.start("xdotool", {"search", "--sync", "--onlyvisible", "--name", "Send file"});
    ASSERT_TRUE(hasFinished(user));
    QTest::qWait(settleMs);
    // The host has to turn this request into an ordinary exit, since the check below wants code 0.
    send.terminate();
    ASSERT_TRUE(hasFinished(send));
    EXPECT_EQ(send.exitCode(), 0);

    HostProcess host;
    const char *commands[] = {
        R"({"op": "show", "type": 1})",
        R"({"op": "show", "type": 3, "args": {"operation": 1, "fileName": "plan.docx"}})",
        R"({"op": "show", "type": 4, "args": {"fileId": "1001", "groupId": "20"}})",
        R"({"op": "show", "type": 5, "ext": {"fileId": "1001"}})",
        R"({"op": "create", "type": 6, "ext": {"action": "FilePermissionApproval"}})",
        R"({"op": "show", "type": 7, "ext": {"callFrom": "drive", "nameList": ["plan.docx"],
            "typeList": [false]}})",
        R"({"op": "show", "type": 8, "ext": {"fileName": "plan.docx", "fileId": "1001",
            "groupId": "20"}})",
        R"({"op": "show", "type": 9, "ext": {"Action": 51, "RemainingStorage": "12 GB",
            "FilesizeLimit": "2 GB"}})",
    };
    for (const char *command : commands) {
        host.send(json(command));
        // Waiting for each window's event before the next command ties a missing window to the
        // command that should have shown it.
        EXPECT_FALSE(host.takeEvent("shown")["id"].toString().isEmpty()) << command;
    }
    QTest::qWait(settleMs);
    host.closeOwnWindows();
    host.finish();

    const QMap<QString, QByteArray> written = journals();
    // value() gives an empty array for a missing journal, which would pass the search below.
    for (const char *name : {"log.jsonl", "events.jsonl", "commands.jsonl"})
        EXPECT_FALSE(written.value(name).isEmpty()) << name << " is missing or empty";
    // The search is over raw bytes, so it finds the id in any field; its letters, digits and
    // hyphen need no JSON escaping.
    for (auto it = written.begin(); it != written.end(); ++it)
        EXPECT_FALSE(it.value().contains(sessionId)) << it.key().toStdString();
}

} // namespace
