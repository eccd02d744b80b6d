/*
 * Shows toasts on a real display and checks where they stand, how long they last, what they draw
 * and whom their links call. Most go through the one toast manager, whose currentToast() changes
 * with the next toast shown, so a test fetches it right after showing. Toasts delete themselves
 * when their time is up; tests that wait for this hold them in a QPointer, which then turns null.
 * The last test needs two monitors.
 */
#include "core/widgets/toast_manager.h"
#include "support/fixture.h"

#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/lite_icon_widget.h>
#include <ozmlite/widgets/lite_label.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

namespace {

// A signal can be called by name like a slot, and QSignalSpy records it, so no handler is needed.
// Toasts get that name as text, so renaming the signal means changing those strings too.
class LinkReceiver : public QObject
{
    Q_OBJECT

signals:
    void linkToastAction(const QString &action, const QJsonObject &data);
};

KToastManager &toasts()
{
    return *KToastManager::instance();
}

// The window is larger than the toast the user sees, because it includes the shadow. The result is
// in screen coordinates.
QRect bodyOf(const KNuvCloudModuleToast *toast)
{
    return toast->geometry() - toast->shadowMargins();
}

const QJsonObject linkData{{"action", "Action_Retry"}, {"data", QJsonObject{{"id", 7}}}};

// The parameter is the sync-assist mode.
class Toast : public testing::TestWithParam<bool>
{
protected:
    Toast()
    {
        configureHost("productSwitches/isSupportShareAndCooperation", GetParam());
        window.setGeometry(200, 300, 600, 400);
        window.show();
    }

    QWidget window;
};

} // namespace

TEST_P(Toast, ReplacesThePreviousOneAtTheTopCentreAndDeletesItself)
{
    toasts().showToast(ToastType(5), "First", &window);
    const QPointer first = toasts().currentToast();
    EXPECT_FALSE(first->defaultIconWidget()->isVisible());

    QElapsedTimer clock;
    clock.start();
    // The parent is a child widget, yet the toast is centred on its top-level window. With that
    // window's top at 300 and an offset of 24, the body starts at 324.
    toasts().showToast(ToastType::Error, "Second", new QWidget(&window), 3000, Qt::Tool, {0, 24});
    const QPointer second = toasts().currentToast();
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->defaultIconWidget()->isVisible());
    EXPECT_NEAR(bodyOf(second).center().x(), window.geometry().center().x(), 1);
    EXPECT_EQ(bodyOf(second).top(), 324);

    EXPECT_TRUE(waitUntil([&] { return !first && !second; }));
    // 3000 ms are split into 1000 to show up and 2000 to stay, and going off takes another 1000.
    // Of these 4000, the check leaves 100 for inexact timers.
    EXPECT_GE(clock.elapsed(), 3900);
}

TEST_P(Toast, HasNoBlackFrameWithoutACompositor)
{
    toasts().showToast(ToastType::Success, "Link copied", &window, 60000);
    KNuvCloudModuleToast *toast = toasts().currentToast();
    const QRect body = toast->rect() - toast->shadowMargins();
    // Without a compositor the transparent shadow would appear black, so the mask cuts the window
    // down to its body. Masks use the window's own coordinates, hence rect() and not geometry().
    EXPECT_EQ(toast->mask().boundingRect(), body);

    const QPoint nearCorner = body.bottomRight() - QPoint(4, 4);
    EXPECT_TRUE(waitUntil([&] {
        // Other tests' windows share the display.
        toast->raise();
        const QImage onScreen = toast->screen()->grabWindow(toast->winId()).toImage();
        return onScreen.pixelColor(nearCorner) == Qt::white;
    }));
}

TEST_P(Toast, PositionCountsOnlyInSyncAssistMode)
{
    toasts().showToast(ToastType::General, "Text", &window, 3000, Qt::Tool, {}, {900, 50}, true);
    const KNuvCloudModuleToast *toast = toasts().currentToast();
    // The position names the middle of the upper edge, so half the width is taken off x. In the
    // other mode the toast must stand elsewhere.
    EXPECT_EQ(toast->pos() == QPoint(900 - toast->width() / 2, 50), GetParam());
    EXPECT_TRUE(toast->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

TEST_P(Toast, LinkDeliversActionAndDataUnlessTheReceiverIsGone)
{
    auto receiver = std::make_unique<LinkReceiver>();
    QSignalSpy calls(receiver.get(), &LinkReceiver::linkToastAction);
    for (const bool receiverDies : {false, true}) {
        toasts().showLinkToast(ToastType::Error, ToastLinkMode::Single, "Failed", "Retry",
                               receiver.get(), "linkToastAction", linkData, &window);
        // The receiver dies after the toast was given it and before the click, which must then
        // only hide the toast.
        if (receiverDies)
            receiver.reset();
        QTest::mouseClick(toasts().currentToast()->findChild<KLiteButton *>(), Qt::LeftButton);
        EXPECT_TRUE(toasts().currentToast()->isHidden());
    }
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0][0].toString(), "Action_Retry");
    EXPECT_EQ(calls[0][1].toJsonObject(), linkData["data"].toObject());
}

TEST_P(Toast, LongMessageStaysOnItsScreenAndEndsInAnEllipsis)
{
    window.move(200, 800);
    const QRect screen = window.screen()->availableGeometry();
    const QString messages[] = {QString(300 * 1024, 'x'), QString("word ").repeated(20000)};
    for (const QString &message : messages) {
        toasts().showToast(ToastType::Error, message, &window, 60000);
        KNuvCloudModuleToast *toast = toasts().currentToast();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(toast));
        EXPECT_EQ(bodyOf(toast) & screen, bodyOf(toast));

        // Nothing squeezes the label below the lines it has laid out.
        const KLiteLabel *label = toast->findChild<KLiteLabel *>();
        EXPECT_EQ(label->height(), label->heightForWidth(label->width()));
        const QString shown = label->shownText();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
        // Without the ellipsis and the line separators, the shown text must be the exact start of
        // the message.
        EXPECT_TRUE(message.startsWith(shown.chopped(1).remove(QChar::LineSeparator)));
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, Toast, testing::Bool());

TEST(ToastLinks, EachOfSeveralLinksHasItsOwnTarget)
{
    LinkReceiver receiver;
    QSignalSpy calls(&receiver, &LinkReceiver::linkToastAction);
    KNuvCloudModuleToast toast(nullptr, {}, ToastType::General, Qt::Tool);
    toast.setLink(ToastLinkMode::Multiple, {});
    toast.setLinkItems(
        {{ToastType::Success, "Saved", "Open", {&receiver, "linkToastAction", {}}},
         {ToastType::Error, "Failed", "Retry", {&receiver, "linkToastAction", linkData}}},
        false);
    toast.show();

    // Children are found in the order they were added, so the last button is the one of the
    // "Retry" row.
    toast.findChildren<KLiteButton *>().last()->click();
    ASSERT_TRUE(waitUntil([&] { return !calls.isEmpty(); }));
    EXPECT_EQ(calls[0][0].toString(), "Action_Retry");
}

TEST(ToastDuration, IsSplitIntoThreePhases)
{
    using Phases = std::array<int, 3>;
    // From 0 up, the first two phases add up to the total and the last comes on top: 1001 gives
    // 1000 + 1, then 1000 more. A total of -1 gives the phases of 3000.
    const std::pair<int, Phases> cases[] = {
        {-1, {1000, 2000, 1000}}, {1000, {500, 500, 500}}, {1001, {1000, 1, 1000}}, {0, {0, 0, 0}}};
    for (const auto &[total, phases] : cases) {
        KNuvCloudModuleToast toast(nullptr, {}, ToastType::General, Qt::Tool);
        toast.setDuration(total);
        EXPECT_EQ(
            (Phases{toast.showUpDuration(), toast.showStayDuration(), toast.showOffDuration()}),
            phases);
    }
}

TEST(ToastWithoutParent, StaysOnTopAndOnItsScreen)
{
    const auto position = &KNuvCloudModuleToast::positionOnScreen;
    // Centred across and a fifth of the free height down: (1920 - 300) / 2 = 810 and (1080 - 60) /
    // 5 = 204. The screen's own origin is added, as in -3840 + 810 = -3030.
    EXPECT_EQ(position({0, 0, 1920, 1080}, {300, 60}), QPoint(810, 204));
    EXPECT_EQ(position({-3840, 1080, 1920, 1080}, {300, 60}), QPoint(-3030, 1284));

    // With a duration of 0 all three phases are 0, so the toast soon goes by itself.
    toasts().showToast(ToastType::Success, QString("word ").repeated(80), nullptr, 0);
    const QPointer toast = toasts().currentToast();
    EXPECT_TRUE(toast->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_LT(toast->width(), 500);
    EXPECT_TRUE(waitUntil([&] { return !toast; }));
}

#include "toast_test.moc"

// On a desktop of two monitors, a toast stands over its window on the second one, and stays on it.
TEST(ToastOnTwoMonitors, StandsAtTheTopCentreOfItsWindowOnTheSecondMonitor)
{
    // Has to stop the test, as at(1) is out of range with a single screen.
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const QScreen *second = QGuiApplication::screens().at(1);
    QWidget window;
    window.setGeometry(
        QRect(second->availableGeometry().topLeft() + QPoint(300, 100), QSize(600, 400)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    toasts().showToast(ToastType::Success, "Link copied", &window, 60000);
    KNuvCloudModuleToast *toast = toasts().currentToast();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(toast));
    EXPECT_NEAR(bodyOf(toast).center().x(), window.geometry().center().x(), 1)
        << testing::PrintToString(bodyOf(toast));
    EXPECT_TRUE(second->availableGeometry().contains(bodyOf(toast)))
        << testing::PrintToString(bodyOf(toast));

    // One as high as a screen keeps to the monitor of its window.
    toasts().showToast(ToastType::Error, QString("word ").repeated(20000), &window, 60000);
    // The new toast has replaced the first one, so the old pointer must not be used any more.
    toast = toasts().currentToast();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(toast));
    EXPECT_TRUE(second->availableGeometry().contains(bodyOf(toast)))
        << testing::PrintToString(bodyOf(toast));
}
