/*
 * Plays both ends of a link that keeps a parent window blocked while client windows, often of
 * another process, are open. KWindowModal::startServer puts up a modal host and fills in a name;
 * clients connect to the local socket of that name, announce a window with message type 1000 and
 * close it with type 19, which carries the result. The result reaches Parent::take once the last
 * client has gone. Clients are a helper process, raw sockets or startClient in this process. Tests
 * wait on journal lines to know what the server has already read, and the fixture checks that no
 * modal thread is left.
 */
#include "support/fixture.h"
#include "support/journals.h"
#include "support/memory_watch.h"
#include "widgetservice/modal/modal_message.h"
#include "widgetservice/modal/window_modal.h"

#include <desktop/foreign_window.h>

#include <QApplication>
#include <QDialog>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>

namespace {

constexpr int patientMs = 60000;

// Matches the text anywhere in a line, so client:1 would count client:12 too. Lines pile up during
// a test, and a test with several rounds has to compare with an earlier count.
int timesLogged(const QString &text)
{
    return loggedLines("KxWindowModal").filter(text).size();
}

// Qt names a thread after its class.
int modalThreadCount()
{
    int count = 0;
    // Each entry is one thread of this process, and its comm file holds the name and a line break,
    // hence the prefix match.
    for (const QString &task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        count += readFile("/proc/self/task/" + task + "/comm").startsWith("KModQThread");
    return count;
}

void xdotool(const QStringList &arguments)
{
    ASSERT_EQ(QProcess::execute("xdotool", arguments), 0);
}

// Stands for the window to be blocked. It is a button, so a click that gets through shows as a
// signal. The slot is passed by name, and Q_OBJECT in a source file needs the moc include at the
// end.
class Parent : public QPushButton
{
    Q_OBJECT

public:
    QString startServer(int timeoutMs = patientMs)
    {
        QString name;
        EXPECT_TRUE(
            KWindowModal::instance()->startServer(this, name, this, "take", timeoutMs, true, true));
        return name;
    }

    // Holds an entry for each delivery, so comparing the whole list also catches a result that
    // comes twice. An empty string is an entry too, unlike no result at all.
    QStringList results;

private slots:
    void take(const QString &result) { results.append(result); }
};

class Modal : public testing::Test
{
protected:
    void SetUp() override
    {
        // The mouse click at 150, 200 in one test has to land inside this area: 100 to 699 across,
        // 100 to 499 down.
        parent.setGeometry(100, 100, 600, 400);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent, patientMs));
    }

    void TearDown() override
    {
        // Threads may wind down after the result has come. One left over would spoil the next
        // test's count.
        EXPECT_TRUE(waitUntil([] { return modalThreadCount() == 0; }));
    }

    static bool waitUntilUnblocked()
    {
        return waitUntil([] { return !QApplication::activeModalWidget(); });
    }

    static bool join(QLocalSocket &socket, const QString &name)
    {
        // An attempt fails while nobody listens yet, so it is repeated: the name may be known
        // before the socket exists.
        return waitUntil([&] {
            socket.connectToServer(pelo::profile::runtimePath(name));
            return socket.waitForConnected();
        });
    }

    desktop::WindowId startPeer(const QString &name)
    {
        peer.start(programPath("modal_peer"), {name});
        // Both are needed: the line carries the peer's window id, and the journal shows that the
        // server has registered a client. If the line is empty, the id returned is 0.
        EXPECT_TRUE(waitUntil([&] { return peer.canReadLine() && timesLogged("CONN_INIT") > 0; }));
        return peer.readLine().trimmed().toULong();
    }

    Parent parent;
    // Destroyed before parent; its destructor kills a peer that still runs.
    QProcess peer;
};

using ModalOnDesktop = Modal;

} // namespace

TEST(ModalMessage, KeepsTheFormatThatPeersSpeak)
{
    EXPECT_TRUE(encodeMsgMap(makeMsgMap(WIN_ACTIVED, 100)).startsWith("msgType=24&wid=100&msgId="));
    // Pieces without an equals sign are dropped, and a value ends at a second one: a=b gives a. A
    // name with nothing after its equals sign keeps an empty value.
    EXPECT_EQ(decodeMsgMap("x&msgType=19&&result=a=b&y="),
              (ModalMsgMap{{"msgType", "19"}, {"result", "a"}, {"y", ""}}));
    EXPECT_EQ(heartBeatAnswer("heartBeatMsg=41\n"), "heartBeatMsg=42\n");
    EXPECT_EQ(heartBeatAnswer("heartBeatMsg"), "heartBeatMsg=1\n");
}

TEST_F(ModalOnDesktop, ClickOnTheParentFocusesTheClientAndTheLinkOutlastsTheWindowCheck)
{
    const QSignalSpy clicks(&parent, &QPushButton::clicked);
    const desktop::WindowId client = startPeer(parent.startServer());
    const desktop::WindowId host = QApplication::activeModalWidget()->winId();
    const auto clientIsInFront = [&] {
        return desktop::activeWindow() == client && desktop::isDirectlyAbove(client, host);
    };
    ASSERT_TRUE(waitUntil(clientIsInFront));

    const QSignalSpy focusChanges(qApp, &QGuiApplication::focusObjectChanged);
    xdotool({"mousemove", "150", "200", "click", "1"});
    // The client was in front already, so only a recorded focus change proves that the click has
    // taken effect and the client was brought back.
    ASSERT_TRUE(waitUntil([&] { return !focusChanges.isEmpty() && clientIsInFront(); }));

    // The window checks come after ten seconds. Until then the focus must not go to and fro.
    EXPECT_FALSE(
        waitUntil([&] { return focusChanges.size() > 6 || !desktop::isWindow(host); }, 15000));
    EXPECT_TRUE(clientIsInFront());
    EXPECT_TRUE(clicks.isEmpty());

    // The key goes to the window that has the focus, so the result also proves that the client has
    // it.
    xdotool({"key", "F4"});
    ASSERT_TRUE(waitUntil([&] { return !parent.results.isEmpty(); }));
    EXPECT_TRUE(waitUntilUnblocked());
    EXPECT_EQ(parent.results, QStringList{"ok"});
    EXPECT_TRUE(peer.state() == QProcess::NotRunning || peer.waitForFinished());
}

TEST_F(Modal, KilledClientUnblocksTheParentWithoutAResult)
{
    startPeer(parent.startServer());
    EXPECT_EQ(modalThreadCount(), 1);
    peer.kill();
    peer.waitForFinished();

    EXPECT_TRUE(waitUntilUnblocked());
    // Delivers a result that might still be queued; otherwise the list could be empty only because
    // it was read too soon.
    processPendingEvents();
    EXPECT_TRUE(parent.results.isEmpty());
}

TEST_F(Modal, SecondServerCancelsTheFirstAndGivesUpWhenNobodyJoins)
{
    const QString first = parent.startServer();
    EXPECT_TRUE(first.startsWith(QString::number(parent.winId()) + "~{"));
    EXPECT_NE(parent.startServer(100), first);
    ASSERT_TRUE(QApplication::activeModalWidget());

    EXPECT_TRUE(waitUntilUnblocked());
    processPendingEvents();
    EXPECT_EQ(parent.results, QStringList{""});
}

TEST_F(Modal, LastClientGivesTheResultEvenAfterGarbageAndInPieces)
{
    parent.setProperty("showModelAfterClientConnect", true);
    const QString name = parent.startServer();
    EXPECT_FALSE(QApplication::activeModalWidget());

    QLocalSocket socket;
    ASSERT_TRUE(join(socket, name));
    const QByteArray last = encodeLine("msgType=19&result=последний&wid=2");
    // In one write come a line of rubbish, an empty line, two announcements, the first close and
    // nine bytes of the last message. The journal then shows that the server got past the rubbish,
    // and the parent stays blocked because client 2 is still open.
    socket.write("!?\n\n" + encodeLine("msgType=1000&wid=1") + encodeLine("msgType=1000&wid=2")
                 + encodeLine("msgType=19&result=first&wid=1") + last.left(9));
    ASSERT_TRUE(waitUntil([] { return timesLogged("WIN_CLOSED client:1") == 1; }));
    EXPECT_TRUE(QApplication::activeModalWidget());

    socket.write(last.mid(9));
    ASSERT_TRUE(waitUntil([&] { return !parent.results.isEmpty(); }));
    EXPECT_EQ(parent.results, QStringList{"последний"});
}

// The first client closes with its result while a second one goes without one: its process dies
// before or after that close, or it reports its window destroyed.
TEST_F(Modal, ResultOfTheFirstClientOutlivesASecondThatGoesWithoutOne)
{
    enum Leaving { KilledFirst, KilledAfter, DestroyedAfter };
    for (const Leaving leaving : {KilledFirst, KilledAfter, DestroyedAfter}) {
        SCOPED_TRACE(leaving);
        parent.results.clear();
        // Earlier rounds leave their lines in the journal. If round one left two CONN_INIT lines,
        // round two waits for four.
        const int connected = timesLogged("CONN_INIT");
        const int closed = timesLogged("WIN_CLOSED client:1");
        const QString name = parent.startServer();

        QLocalSocket first;
        ASSERT_TRUE(join(first, name));
        first.write(encodeLine("msgType=1000&wid=1"));
        QLocalSocket second;
        if (leaving == DestroyedAfter) {
            ASSERT_TRUE(join(second, name));
            second.write(encodeLine("msgType=1000&wid=2"));
        } else {
            peer.start(programPath("modal_peer"), {name});
        }
        ASSERT_TRUE(waitUntil([&] { return timesLogged("CONN_INIT") == connected + 2; }));

        if (leaving == KilledFirst) {
            peer.kill();
            // Also lets the next round start this QProcess again, which it refuses while the old
            // process runs.
            peer.waitForFinished();
        }
        first.write(encodeLine("msgType=19&result=first&wid=1"));
        ASSERT_TRUE(waitUntil([&] { return timesLogged("WIN_CLOSED client:1") == closed + 1; }));
        if (leaving == KilledAfter) {
            peer.kill();
            peer.waitForFinished();
        } else if (leaving == DestroyedAfter) {
            // Reports the window as gone while the connection stays open, so no hang-up helps the
            // server to notice.
            second.write(encodeLine("msgType=16&wid=2"));
        }

        ASSERT_TRUE(waitUntil([&] { return !parent.results.isEmpty(); }));
        EXPECT_EQ(parent.results, QStringList{"first"});
        EXPECT_TRUE(waitUntilUnblocked());
    }
}

// A peer of another make may close under an id that it did not announce.
TEST_F(Modal, ResultUnderAnUnannouncedIdArrivesWhenItsClientHangsUp)
{
    QLocalSocket socket;
    ASSERT_TRUE(join(socket, parent.startServer()));
    socket.write(encodeLine("msgType=1000&wid=1") + encodeLine("msgType=19&result=late&wid=9"));
    // Client 1 has announced itself and not closed, so the result is held until its connection
    // ends.
    ASSERT_TRUE(waitUntil([] { return timesLogged("WIN_CLOSED client:9") == 1; }));
    EXPECT_TRUE(QApplication::activeModalWidget());

    socket.disconnectFromServer();
    ASSERT_TRUE(waitUntil([&] { return !parent.results.isEmpty(); }));
    EXPECT_EQ(parent.results, QStringList{"late"});
}

TEST_F(Modal, ResultArrivesWhenTheClientGotANewIdAndWasAccepted)
{
    struct : QDialog
    {
        using QDialog::destroy;
    } dialog;
    ASSERT_TRUE(KWindowModal::instance()->startClient(
        &dialog, parent.startServer(), [] { return "ok"; }, patientMs, true));
    ASSERT_TRUE(waitUntil([] { return timesLogged("CONN_INIT") == 1; }));

    const WId announced = dialog.winId();
    dialog.destroy();
    // After destroy, winId makes a new native window, so the server knows this client by an id
    // that is out of date. The wait above matters: the old id has to be announced first.
    ASSERT_NE(dialog.winId(), announced);
    dialog.accept();

    ASSERT_TRUE(waitUntil([&] { return !parent.results.isEmpty(); }));
    EXPECT_EQ(parent.results, QStringList{"ok"});
}

// The serving peer's wall clock is set back half a minute, then forward an hour, as a user or a
// time service may set the clock of the machine.
TEST_F(Modal, LinkOutlivesTheClockBeingSetAndTheResultStillComes)
{
    const QString shiftFile = writeFile("clock-shift", "0");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The shift applies to the serving process alone, so the two ends disagree about the time.
    environment.insert("LD_PRELOAD", programPath("../lib/libclock_shift.so"));
    environment.insert("CLOCK_SHIFT_FILE", shiftFile);
    // The sanitizers' runtime would otherwise insist on coming first.
    environment.insert("ASAN_OPTIONS",
                       environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    QProcess server;
    server.setProcessEnvironment(environment);
    server.start(programPath("modal_peer"), {"--serve"});
    ASSERT_TRUE(waitUntil([&] { return server.canReadLine(); }));
    const QString name = server.readLine().trimmed();

    QWidget window;
    ASSERT_TRUE(KWindowModal::instance()->startClient(
        &window, name, [] { return "ok"; }, patientMs, true));
    ASSERT_TRUE(waitUntil([] { return timesLogged("CONN_INIT") == 1; }));

    for (const char *shift : {"-30", "3600"}) {
        SCOPED_TRACE(shift);
        writeFile("clock-shift", shift);
        // The server looks for silent clients every second, and the client gives up three seconds
        // after a heartbeat that is not answered.
        EXPECT_FALSE(waitUntil([] { return timesLogged("heartBeatTimeout") > 0; }, 4000));
    }

    window.close();
    ASSERT_TRUE(waitUntil([&] { return server.canReadLine(); }));
    EXPECT_EQ(server.readLine().trimmed(), "ok");
    EXPECT_TRUE(server.waitForFinished());
}

TEST_F(Modal, EscapeClosesTheClientWithoutAResult)
{
    startPeer(parent.startServer());
    QTest::keyPress(QApplication::activeModalWidget(), Qt::Key_Escape);

    EXPECT_TRUE(waitUntil([&] { return peer.state() == QProcess::NotRunning; }));
    EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(parent.results.isEmpty());
}

TEST_F(Modal, WindowClosedBeforeTheServerListensStillReports)
{
    KWindowModal *modal = KWindowModal::instance();
    EXPECT_FALSE(modal->startClient(&parent, "../other", {}, patientMs, true));
    ASSERT_TRUE(modal->startClient(
        &parent, "late", [] { return "early"; }, patientMs, true));
    parent.close();
    // Shows that an attempt has failed before the server exists. The client goes on trying, and
    // the first line it then sends holds the result of the window that is already closed.
    ASSERT_TRUE(waitUntil([] { return timesLogged("connectsucc:0") == 1; }));

    QLocalServer server;
    ASSERT_TRUE(server.listen(pelo::profile::runtimePath("late")));
    ASSERT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }));
    QLocalSocket *socket = server.nextPendingConnection();
    ASSERT_TRUE(waitUntil([&] { return socket->canReadLine(); }));
    EXPECT_EQ(decodeMsgMap(decodeLine(socket->readLine())).value("result"), "early");
}

// A peer that never ends its line is cut off at the limit, and the others are served meanwhile.
TEST_F(Modal, LineThatNeverEndsEndsOnlyItsConnection)
{
    // With a line limit of 1 MiB the bound below is 65 MiB plus the sanitizer's share. Without a
    // sanitizer that is about half of what is sent, so a server that stored the whole line would
    // exceed it.
    constexpr qint64 sentBytes = qint64(128) << 20;
    constexpr qint64 boundBytes =
        modalLineLimitBytes + (qint64(64) << 20) + sanitizerKeepsFreedBytes;
    const QString name = parent.startServer();
    QLocalSocket good;
    ASSERT_TRUE(join(good, name));
    good.write(encodeLine("msgType=1000&wid=1"));
    ASSERT_TRUE(waitUntil([] { return timesLogged("CONN_INIT client:1") == 1; }));
    const MemoryWatch memory(QCoreApplication::applicationPid());

    RawSenders endless(pelo::profile::runtimePath(name), 1);
    qint64 largestGrowth = 0;
    // Growth is sampled while sending, as the peak could be gone by the end.
    endless.send(encodeLine("msgType=1000&wid=2"), 'A', sentBytes, 3000,
                 [&] { largestGrowth = std::max(largestGrowth, memory.growth()); });
    EXPECT_TRUE(endless.isClosed(0));
    EXPECT_LT(largestGrowth, boundBytes);
    EXPECT_EQ(timesLogged("CONN_INIT client:2"), 1);
    EXPECT_EQ(loggedLines("KxWindowModal").filter("longer than"),
              QStringList{"MsgHandlerServer ended connection 2: a line longer than 1048576 bytes"});

    // Connection 2 had announced a window as well, yet cutting it off leaves client 1 as the last
    // one, so this close decides the result.
    good.write(encodeLine("msgType=19&result=kept&wid=1"));
    ASSERT_TRUE(waitUntil([&] { return !parent.results.isEmpty(); }));
    EXPECT_EQ(parent.results, QStringList{"kept"});
}

// Each peer sends most of a line of the largest size, and never its end. The server holds part of
// each and room for a few; the rest waits in the senders' sockets.
TEST_F(Modal, UnfinishedLinesOfManyPeersStayWithinTheServersBound)
{
    // Together the peers offer nearly 128 MiB, against a bound of 8 + 16 + 32 = 56 MiB plus the
    // sanitizer's share.
    constexpr int connectionCount = 128;
    constexpr qint64 sentBytes = modalLineLimitBytes - 1024;
    // Room for eight whole lines, what each connection reads ahead and holds of its line without a
    // share of that room, and what this process holds else.
    constexpr qint64 boundBytes = 8 * modalLineLimitBytes + connectionCount * (128 << 10)
        + (qint64(32) << 20) + sanitizerKeepsFreedBytes;
    const QString name = parent.startServer();
    const MemoryWatch memory(QCoreApplication::applicationPid());

    RawSenders peers(pelo::profile::runtimePath(name), connectionCount);
    qint64 largestGrowth = 0;
    const qint64 sent = peers.send({}, 'A', sentBytes, 2000, [&] {
        largestGrowth = std::max(largestGrowth, memory.growth());
    });
    RecordProperty("sentMiB", int(sent >> 20));
    RecordProperty("growthMiB", int(largestGrowth >> 20));
    EXPECT_LT(largestGrowth, boundBytes);
    // Growth would also stay low if hardly anything had been sent, so a minimum of eight lines'
    // worth is required.
    EXPECT_GE(sent, 8 * sentBytes);

    // Short lines are not held back.
    QLocalSocket peer;
    ASSERT_TRUE(join(peer, name));
    peer.write(encodeLine(heartBeatText(7)));
    ASSERT_TRUE(waitUntil([&] { return peer.canReadLine(); }));
    EXPECT_EQ(decodeLine(peer.readLine().trimmed()), heartBeatText(8));
    // A new server cancels the one before it, and with a timeout of 0 it soon gives up itself, so
    // the threads can end although the peers still hold their connections.
    parent.startServer(0);
}

TEST_F(Modal, ClientLeavesAServerWhoseLineNeverEnds)
{
    QLocalServer server;
    ASSERT_TRUE(server.listen(pelo::profile::runtimePath("endless")));
    ASSERT_TRUE(KWindowModal::instance()->startClient(
        &parent, "endless", [] { return QString(); }, patientMs, true));
    ASSERT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }));
    QLocalSocket *socket = server.nextPendingConnection();
    // Twice the limit and no line break: the client has to hang up by itself and end its thread,
    // though its window is still open.
    socket->write(QByteArray(int(2 * modalLineLimitBytes), 'A'));

    EXPECT_TRUE(waitUntil([] {
        return timesLogged("MsgHandlerClient ended its connection: a line longer than 1048576 "
                           "bytes")
            == 1;
    }));
    EXPECT_TRUE(waitUntil([] { return modalThreadCount() == 0; }));
}

// Connections that come and go with no window open are counted, and told once when the server ends.
TEST_F(Modal, PeerThatConnectsAgainAndAgainMakesOneLineOfCounts)
{
    constexpr int connectionCount = 200;
    const QString name = parent.startServer();
    // Holds the server open until all have come and gone.
    QLocalSocket holder;
    ASSERT_TRUE(join(holder, name));
    const int linesBefore = loggedLines("KxWindowModal").size();
    for (int index = 0; index < connectionCount; ++index) {
        QLocalSocket peer;
        // Each peer must be connected before it is aborted, or it might not be counted: 200 of
        // them and the holder make 201.
        ASSERT_TRUE(join(peer, name));
        peer.abort();
    }
    // The last connection to go ends the server, which then writes the count.
    holder.abort();

    ASSERT_TRUE(waitUntilUnblocked());
    EXPECT_TRUE(waitUntil([] { return modalThreadCount() == 0; }));
    processPendingEvents();
    EXPECT_THAT(
        loggedLines("KxWindowModal").mid(linesBefore).filter("connection"),
        testing::ElementsAre("Server: 201 connections ended with no window of theirs open"));
}

#include "window_modal_test.moc"
