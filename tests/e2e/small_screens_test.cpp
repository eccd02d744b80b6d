#include "e2e/share_dialog.h"
#include "support/web_page.h"

#include <QScreen>
#include <QWheelEvent>

namespace {

// Each suite has a screen of its own size, named after it.
class ShareDialogOnSmallScreen : public ShareDialogTest,
                                 public testing::WithParamInterface<const char *>
{
protected:
    // The user scrolls the page until "Stop collaboration" is in sight, and clicks it.
    void stopCollaborationAtScale(int scale);
};

using ShareDialogOnLaptopScreen = ShareDialogOnSmallScreen;

void ShareDialogOnSmallScreen::stopCollaborationAtScale(int scale)
{
    configureHost("scale", scale);
    configureHost("skin", GetParam());
    open(cloudRequest("1001", "plan.docx"));
    ASSERT_TRUE(turnSwitchOn());
    ASSERT_TRUE(showsLinkOf("1001"));
    // The page's view is on the screen whole; the window's shadow need not be.
    const QRect screen = window->screen()->availableGeometry();
    const auto viewOnScreen = [&] {
        const QWidget *view = pageInput(window);
        return view ? QRect(view->mapToGlobal(QPoint()), view->size()) : QRect();
    };
    ASSERT_TRUE(waitUntil([&] { return screen.contains(viewOnScreen()); }))
        << testing::PrintToString(viewOnScreen());

    // As the user does: the wheel, over the page, until the button has come into sight.
    QWidget *input = pageInput(window);
    const QString buttonInSight =
        "(() => {"
        "  const {bottom} = document.getElementById('stop').getBoundingClientRect();"
        "  return bottom > 0 && bottom <= innerHeight;"
        "})()";
    EXPECT_FALSE(runScript(window, buttonInSight).toBool()) << "The page was not cut.";
    const auto wheelDown = [&] {
        const QPoint middle = input->rect().center();
        QWheelEvent wheel(middle, input->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(input, &wheel);
        return runScript(window, buttonInSight).toBool();
    };
    ASSERT_TRUE(waitUntil(wheelDown, 10000));

    const QJsonObject place = runScript(window, R"((() => {
        const button = document.getElementById('stop');
        const {left, top, width, height} = button.getBoundingClientRect();
        return {x: left + width / 2, y: top + height / 2, text: button.textContent};
    })())")
                                  .toObject();
    EXPECT_EQ(place["text"], "Stop collaboration");
    const QPoint centre(qRound(place["x"].toDouble() * scale),
                        qRound(place["y"].toDouble() * scale));
    ASSERT_TRUE(input->rect().contains(centre)) << testing::PrintToString(centre);
    EXPECT_TRUE(screen.contains(input->mapToGlobal(centre)));
    ASSERT_TRUE(service.file("1001").value("link")["collaboration"].toBool());
    QTest::mouseClick(input, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(
        waitUntil([&] { return !service.file("1001").value("link")["collaboration"].toBool(); }));
}

TEST_P(ShareDialogOnSmallScreen, EveryControlCanBeScrolledToAndClicked)
{
    stopCollaborationAtScale(1);
}

TEST_P(ShareDialogOnLaptopScreen, EveryControlCanBeScrolledToAndClickedAtScale2)
{
    stopCollaborationAtScale(2);
}

INSTANTIATE_TEST_SUITE_P(Skins, ShareDialogOnSmallScreen, testing::Values("light", "dark"));
INSTANTIATE_TEST_SUITE_P(Skins, ShareDialogOnLaptopScreen, testing::Values("light", "dark"));

} // namespace
