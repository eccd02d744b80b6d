/*
 * Works the windows by keys alone and checks where the focus lands, what Escape closes and whether
 * Tab reaches the controls visibly. Keys are sent to QApplication::focusWidget(), so a test first
 * waits until its window is active or holds the focus; a key sent earlier could go elsewhere.
 * Focus may lie in a web page or in a native widget: isInPage() tells them apart, while tabRound()
 * handles both through focusedStop(). The embedding test builds its windows itself, and the others
 * go through WindowCaller and take the close result from it.
 */
#include "support/focus_stops.h"
#include "support/page_server.h"
#include "support/sync_service.h"
#include "support/web_page.h"
#include "utilitywindows/sendfile/send_file_window.h"
#include "utilitywindows/window_caller.h"
#include "widgetservice/test_window.h"

#include <ozmlite/web/web_view.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int testWindow = 1;
constexpr int accessRecord = 4;
constexpr int approvalWindow = 5;
constexpr int removedNotice = 7;
constexpr int sendFileWindow = 8;
constexpr int retryPrompt = 9;

bool isInPage(QWidget *widget)
{
    return pageOf(widget);
}

// Presses Tab until the focus has come round again, and lists the controls that it reached, each
// with whether the place of that control looked any different while it had the focus.
QMap<QString, bool> tabRound(QWidget *window, int mostStops)
{
    // The names are the keys, and the round ends at the first one seen before. Two controls of the
    // same name would therefore end it early.
    QMap<QString, bool> shown;
    // The control that has the focus at the start is not listed yet; it enters the map when Tab
    // comes back to it.
    FocusStop previous = focusedStop();
    for (int stops = 0; stops < mostStops; ++stops) {
        // Taken before the key press, while the next control is still without focus, as the
        // picture to compare with.
        const QImage before = onScreen(window->frameGeometry());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        FocusStop stop;
        // An empty or unchanged name means that the focus is still on its way. In a window with a
        // single control it never changes, so the wait runs out and ends the round.
        const auto moved = [&] {
            stop = focusedStop();
            return !stop.name.isEmpty() && stop.name != previous.name;
        };
        if (!waitUntil(moved, 5000))
            break;
        if (shown.contains(stop.name))
            break;
        // The area is in screen coordinates but the picture begins at the window's frame. For a
        // window at (100, 200), an area at (110, 220) is read from (10, 20).
        const QRect area = stop.area.translated(-window->frameGeometry().topLeft());
        // The mark may be painted some time after the focus moves, hence the wait. A control that
        // never changes is recorded as false, not left out.
        shown[stop.name] =
            waitUntil([&] { return onScreen(stop.area) != before.copy(area); }, 3000);
        previous = stop;
    }
    return shown;
}

} // namespace

TEST(KeyboardOnDesktop, EscapeOnTheFocusedControlClosesEveryWindowWithItsResult)
{
    const PageServer pages;
    SyncService service;
    const QString document = writeFile("plan.docx");
    const struct
    {
        int type;
        QJsonObject ext;
        // Whether the focus has to land in the web page, as for types 1 and 5, or outside it.
        bool focusInPage;
        QJsonObject result;
    } cases[] = {
        {testWindow, {}, true, {{"value", "test"}}},
        {accessRecord, {}, false, {}},
        {approvalWindow, {{"fileId", "1"}}, true, {}},
        {removedNotice, json(R"({"nameList": ["plan.docx"], "typeList": [false]})"), false, {}},
        {sendFileWindow,
         {{"fileName", "plan.docx"}, {"filePath", document}, {"fileSize", 7}},
         false,
         {}},
        {retryPrompt, json(R"({"RemainingStorage": "5 GB", "Action": 32})"), false, {}},
    };
    WindowCaller caller;
    for (const auto &test : cases) {
        SCOPED_TRACE(test.type);
        // The pointer turns null when the window is deleted, so the check for closing below is not
        // satisfied by a window that is merely hidden.
        QPointer<QWidget> window = caller.show(test.type, {}, test.ext);
        ASSERT_TRUE(waitUntil([&] {
            QWidget *focus = QApplication::focusWidget();
            return focus && focus->window() == window && isInPage(focus) == test.focusInPage;
        }));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        const bool closed = waitUntil([&] { return !window; }, 10000);
        EXPECT_TRUE(closed);
        // A window that ignored Escape is closed here, so that the next case does not start with
        // it still open.
        if (!closed)
            window->close();
        EXPECT_EQ(caller.takeResult(), test.result);
    }
}

TEST(KeyboardOnDesktop, AnEmbeddedWindowLeavesEscapeToItsHost)
{
    const PageServer pages;
    SyncService service;
    const std::function<QWidget *(QWidget *)> embed[] = {
        [](QWidget *host) { return new KNuvCloudWidget_TestWindow(host, {}); },
        [](QWidget *host) { return new KSendFileWindow(host, {}); },
    };
    for (const auto &make : embed) {
        QDialog host;
        // The host has its own handling of Escape. The key must get through the embedded window to
        // reach it.
        new KWidgetEventFilter_CloseByEsc(&host, &host);
        QWidget *window = make(&host);
        SCOPED_TRACE(window->metaObject()->className());
        window->setProperty("willBeEmbedded", true);
        // Changing the flags hides a widget, so show() has to come after this.
        window->setWindowFlags(Qt::Widget);
        (new QVBoxLayout(&host))->addWidget(window);
        window->show();
        host.show();
        host.activateWindow();
        // Focus somewhere in the host is not enough: unless it is inside the embedded window,
        // Escape would not pass through that window at all.
        ASSERT_TRUE(waitUntil([&] {
            QWidget *focus = QApplication::focusWidget();
            return focus && window->isAncestorOf(focus)
                && isInPage(focus) == bool(qobject_cast<KNuvCloudWidget_TestWindow *>(window));
        }));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return host.isHidden(); }, 10000));
        // isHidden() tells whether the widget itself was hidden. Hiding the host does not set it,
        // so true would mean that the embedded window had closed itself.
        EXPECT_FALSE(window->isHidden());
    }
}

TEST(KeyboardOnDesktop, TabReachesEveryControlOfTheAccessRecordAndShowsWhereItIs)
{
    for (const char *skin : {"light", "dark"}) {
        SCOPED_TRACE(skin);
        configureHost("skin", skin);
        const PageServer pages;
        SyncService service;
        service.addFile(json(R"({"id": "100", "link": {}, "collaborators": [{"name": "Kim"}]})"));
        WindowCaller caller;
        QPointer<QWidget> window =
            caller.show(accessRecord, {{"fileId", "100"}, {"groupId", "20"}});
        // A disabled button cannot take the focus, so Tab would skip "share" if the round began
        // before this.
        ASSERT_TRUE(waitForScript(window, "!byId('share').disabled"));
        ASSERT_TRUE(waitUntil([&] { return window->isActiveWindow(); }));

        const QMap<QString, bool> shown = tabRound(window, 8);
        // value() gives false both for a control that was not reached and for one that did not
        // change; the printed list of names tells which it was.
        for (const char *control : {"feedback", "an icon", "stop sharing", "share"})
            EXPECT_TRUE(shown.value(control))
                << control << " in " << shown.keys().join(", ").toStdString();
        window->close();
        caller.takeResult();
    }
}

TEST(KeyboardOnDesktop, TheRemovedNoticeIsUsedByKeysAlone)
{
    configureHost("application/language", "zh_CN");
    WindowCaller caller;
    QPointer<QWidget> notice = caller.show(removedNotice, {}, json(R"({"nameList": ["a.docx"]})"));
    ASSERT_TRUE(waitUntil([&] { return notice->isActiveWindow(); }));

    const QMap<QString, bool> shown = tabRound(notice, 8);
    for (const char *control : {"an icon", "learn more", "no more prompts", "i know"})
        EXPECT_TRUE(shown.value(control))
            << control << " in " << shown.keys().join(", ").toStdString();

    // The round may have ended on any control, so Tab goes on from there until the link has the
    // focus.
    for (int stops = 0; stops < 8 && focusedStop().name != "learn more"; ++stops)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focusedStop().name, "learn more");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(QByteArray::fromBase64(lastCommand().value(1).section('?', 1).toUtf8())
                    .contains("/detail?id=4827"));
    // One stop further is the "no more prompts" box. Space ticks it, and the result of closing
    // with Return shows the tick.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(notice, Qt::Key_Return);
    EXPECT_EQ(caller.takeResult(), json(R"({"disableNotify": true})"));
}
