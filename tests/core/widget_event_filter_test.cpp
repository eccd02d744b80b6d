#include "core/widgets/drag_limits.h"
#include "support/sync_service.h"

#include <knuvcloudmodule/widget_event_filter.h>
#include <ozmlite/widgets/lite_dialog.h>
#include <ozmlite/widgets/lite_style.h>

#include <QProcess>

namespace {

constexpr char noticeMethod[] = "notifyAllClientActionsMap";

void xdotool(const QString &command)
{
    ASSERT_EQ(QProcess::execute("xdotool", command.split(' ')), 0);
}

} // namespace

TEST(EscFilter, SendsOneNoticeAndThenCloses)
{
    SyncService service;
    const QPointer dialog = new KLiteDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    new KWidgetEventFilter_CloseByEsc(dialog, dialog);
    dialog->show();

    QTest::keyClick(dialog, Qt::Key_Space);
    QTest::keyPress(dialog, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(waitUntil([&] { return !dialog; }));

    const auto notices = service.requests<nuv::zeph::NotifyActionsMapArg>(noticeMethod);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].mapArgs.at("closeCollaborationSwitch"), "\x01");
}

TEST(EscFilter, CanBeDisabledOrOnlyHideAndOutlivesItsHost)
{
    SyncService service;
    auto host = std::make_unique<KLiteDialog>();
    KWidgetEventFilter_CloseByEsc filter(nullptr, host.get());
    QSignalSpy finished(host.get(), &QDialog::finished);
    host->show();

    filter.setEnable(false);
    QTest::keyClick(host.get(), Qt::Key_Escape);
    processPendingEvents();
    EXPECT_TRUE(host->isVisible());

    filter.setEnable(true);
    filter.setHideOnEsc(true);
    QTest::keyClick(host.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return host->isHidden(); }));
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_EQ(service.count(noticeMethod), 0);
    host.reset();
}

TEST(DragLimits, KeepEveryCornerOnAScreen)
{
    const QList<QRect> areas{{0, 0, 1000, 800}, {1000, 0, 600, 400}};
    const struct
    {
        const char *what;
        QPoint from;
        QPoint wanted;
        QPoint expected;
    } cases[] = {
        {"free", {100, 100}, {300, 200}, {300, 200}},
        {"slides along the left edge", {100, 100}, {-50, 300}, {0, 300}},
        {"stops in the corner", {700, 600}, {950, 900}, {800, 700}},
        {"crosses to the next screen", {700, 100}, {1100, 100}, {1100, 100}},
        {"straddles as low as the smaller screen", {900, 100}, {900, 600}, {900, 300}},
        {"is pulled in from outside", {-80, 100}, {-70, 100}, {0, 100}},
    };
    for (const auto &test : cases)
        EXPECT_EQ(limitDragToScreens({test.from, QSize(200, 100)}, test.wanted, areas),
                  test.expected)
            << test.what;
}

TEST(DragFilterOnDesktop, WindowFollowsThePointerUpToTheScreenEdge)
{
    // A dialog that would also drag itself must not undo the filter's limits.
    KLiteDialog dialog;
    dialog.setAreaDragable(true);
    new KWidgetEventFilter_MoveByMouse(&dialog, &dialog);
    dialog.setGeometry(300, 300, 200, 100);
    dialog.show();
    ASSERT_TRUE(waitUntil([&] { return dialog.isActiveWindow(); }));

    xdotool("mousemove 400 350 mousedown 1");
    ASSERT_TRUE(waitUntil([&] { return dialog.property(KLiteUi::Prop_MovedByFilter).toBool(); }));
    xdotool("mousemove 450 380");
    EXPECT_TRUE(waitUntil([&] { return dialog.pos() == QPoint(350, 330); }));
    xdotool("mousemove 10 400");
    EXPECT_TRUE(waitUntil([&] { return dialog.pos() == QPoint(0, 350); }));
    xdotool("mouseup 1");
}

TEST(DragFilter, ReleaseThatWasNotSeenEndsTheDrag)
{
    QWidget host;
    KWidgetEventFilter_MoveByMouse filter(nullptr, &host);
    // Never shown, so that no window manager moves it too. Frameless windows track the mouse to
    // offer their resize cursors, and so see moves without a button.
    host.resize(200, 100);
    host.setMouseTracking(true);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint grip = screen.topLeft() + QPoint(100, 100);
    const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, host.mapFromGlobal(global), global, button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&host, &event);
    };

    host.move(screen.topLeft() + QPoint(50, 50));
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    filter.setEnable(false);
    send(QEvent::MouseButtonRelease, grip, Qt::NoButton);
    filter.setEnable(true);

    const QPoint before = host.pos();
    send(QEvent::MouseMove, grip + QPoint(40, 30), Qt::NoButton);
    EXPECT_EQ(host.pos(), before);
    EXPECT_FALSE(host.property(KLiteUi::Prop_MovedByFilter).toBool());

    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPoint(40, 30), Qt::LeftButton);
    EXPECT_EQ(host.pos(), before + QPoint(40, 30));
}
