#include "e2e/share_dialog.h"
#include "support/cut_texts.h"
#include "support/web_page.h"
#include "support/widget_geometry.h"

#include <ozmlite/widgets/lite_dialog.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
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
    // The page may still be scrolling by the wheel's last turns.
    ASSERT_TRUE(waitUntil([&] {
        return runScript(window, R"(new Promise(done => {
            const top = () => document.getElementById('stop').getBoundingClientRect().top;
            const first = top();
            requestAnimationFrame(() => requestAnimationFrame(() => done(top() === first)));
        }))")
            .toBool();
    }));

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

// A page of the dialog made of widgets, in one of the window's generations.
struct NativePage
{
    const char *generation;
    const char *name;
    // Clicked on the first page to come to this one; none for the first page itself.
    const char *buttonBefore = nullptr;
};

const NativePage nativePages[] = {
    {"newest", "Page_OpenShare"},
    {"newest", "Page_SendPhysicalFile"},
    {"2023", "Page_OpenShare"},
    {"2022", "Page_NoShare"},
    {"2022", "Page_PersonalShare", "btn_share"},
};
// The last of them, smaller than the others.
const NativePage *const firstGenerationPages = std::end(nativePages) - 2;

// The page, the scale and the skin.
using NativePageCase = std::tuple<NativePage, int, const char *>;

std::string caseName(const testing::TestParamInfo<NativePageCase> &info)
{
    const auto &[nativePage, scale, skin] = info.param;
    return std::string(nativePage.generation) + "_" + nativePage.name + "_x" + std::to_string(scale)
        + "_" + skin;
}

// What the user may click or read on the page.
QList<QWidget *> controlsOf(const QWidget *page)
{
    QList<QWidget *> controls;
    for (QWidget *child : page->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<const QLabel *>(child);
        const bool isControl = qobject_cast<const QAbstractButton *>(child)
            || (label && (!label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull()));
        if (isControl && child->isVisible() && !child->size().isEmpty())
            controls += child;
    }
    return controls;
}

class NativeSharePageOnSmallScreen : public ShareDialogTest,
                                     public testing::WithParamInterface<NativePageCase>
{
protected:
    void SetUp() override;
    // Once it is on show, ready for the user, at the size that it asks for.
    QWidget *openPage();
    // The user turns the wheel over the page until the whole control is in sight.
    [[nodiscard]] bool scrollTo(QWidget *control) const;
    void reachEveryControl();

    const NativePage &nativePage() const { return std::get<0>(GetParam()); }
    QRect screen() const { return window->screen()->availableGeometry(); }
};

using NativeSharePageOnLaptopScreen = NativeSharePageOnSmallScreen;
using NativeSharePageOnDesktop = NativeSharePageOnSmallScreen;

void NativeSharePageOnSmallScreen::SetUp()
{
    const auto &[nativePage, scale, skin] = GetParam();
    configureHost("scale", scale);
    configureHost("skin", skin);
    const QString generation = nativePage.generation;
    if (generation != "newest") {
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
        configureHost("productSwitches/isSupportShareAndCooperation", generation == "2023");
    }
}

QWidget *NativeSharePageOnSmallScreen::openPage()
{
    QVariantMap request = localRequest("plan.docx");
    const QString name = nativePage().name;
    if (name == "Page_SendPhysicalFile")
        request.insert({{"pageType", name}, {"fileName", request["localPath"]}});
    open(request);

    if (const char *button = nativePage().buttonBefore) {
        const auto clicked = [&] {
            const QWidget *first = page("Page_NoShare");
            auto *target = first ? first->findChild<QAbstractButton *>(button) : nullptr;
            if (!target || !target->isVisible() || !target->isEnabled())
                return false;
            target->click();
            return true;
        };
        if (!waitUntil(clicked))
            return nullptr;
    }
    // The open-share page takes its final form with news of the file, which enables its switch.
    const auto ready = [&] {
        const QWidget *shown = page(name);
        return shown && (name != "Page_OpenShare" || shareSwitch())
            && shown->size() == shown->sizeHint();
    };
    return waitUntil(ready) ? page(name) : nullptr;
}

bool NativeSharePageOnSmallScreen::scrollTo(QWidget *control) const
{
    const QWidget *shownPage = page(nativePage().name);
    // Below the page's title bar, which stays at the top as the rest scrolls under it.
    const QWidget *titleBar = nullptr;
    for (const QWidget *child :
         shownPage->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->property("pinnedTitleBar").toBool() && !child->isAncestorOf(control))
            titleBar = child;
    }
    const auto sight = [&] {
        QRect room = shownPart(shownPage) & screen();
        if (titleBar)
            room.setTop(qMax(room.top(), wholeRect(titleBar).bottom() + 1));
        return room;
    };
    // As much of it as there is room for, and nothing but the edges of the room hides it.
    const auto inSight = [&] {
        const QRect place = wholeRect(control);
        const QRect seen = place & sight();
        return (shownPart(control) & screen()) == seen
            && seen.size() == place.size().boundedTo(sight().size());
    };
    for (int turns = 0; turns < 50 && !inSight(); ++turns) {
        const QRect room = sight();
        const QRect place = wholeRect(control);
        // The wheel's buttons: 4 up, 5 down, 6 left, 7 right.
        const char *button = place.top() > room.top() && place.bottom() > room.bottom() ? "5"
            : place.top() < room.top() && place.bottom() < room.bottom()                ? "4"
            : place.left() > room.left() && place.right() > room.right()                ? "7"
                                                                                        : "6";
        QProcess user;
        user.start("xdotool",
                   {"mousemove", QString::number(room.center().x()),
                    QString::number(room.center().y()), "click", button});
        if (!user.waitForFinished())
            return false;
        // On a loaded machine a turn may come late, or not at all; the next one is as good.
        (void)waitUntil([&] { return wholeRect(control) != place; }, 5000);
    }
    return inSight();
}

void NativeSharePageOnSmallScreen::reachEveryControl()
{
    QWidget *shown = openPage();
    ASSERT_TRUE(shown) << "The page was not shown, or not at its size.";
    EXPECT_THAT(cutTexts(shown), testing::IsEmpty());

    // The page's own title bar, with its close button.
    const QList<QAbstractButton *> closers = shown->findChildren<QAbstractButton *>("btn_close")
        + shown->findChildren<QAbstractButton *>("closeButton");
    ASSERT_FALSE(closers.isEmpty());
    QAbstractButton *close = closers.first();
    for (QWidget *control : controlsOf(shown)) {
        const QString name = control->objectName();
        ASSERT_TRUE(scrollTo(control))
            << qPrintable(name) << " at " << testing::PrintToString(wholeRect(control))
            << " is not in sight in " << testing::PrintToString(shownPart(shown));
        // Nothing lies over it, not even the scroll bar.
        const QWidget *hit = window->childAt(window->mapFromGlobal(wholeRect(control).center()));
        EXPECT_TRUE(hit == control || control->isAncestorOf(hit)) << qPrintable(name);
        // And the close button stays in sight above it, whole.
        EXPECT_EQ(shownPart(close) & screen(), wholeRect(close))
            << "scrolled to " << qPrintable(name);
    }
}

TEST_P(NativeSharePageOnSmallScreen, EveryControlIsWholeAndCanBeScrolledTo)
{
    reachEveryControl();
}

TEST_P(NativeSharePageOnLaptopScreen, EveryControlIsWholeAndCanBeScrolledTo)
{
    reachEveryControl();
}

TEST_P(NativeSharePageOnDesktop, FitsWithoutScrolling)
{
    const QWidget *shown = openPage();
    ASSERT_TRUE(shown);
    // The window is the page and its frame's shadow, if any.
    const auto *dialog = qobject_cast<const KLiteDialog *>(window);
    EXPECT_EQ(window->size(), shown->size().grownBy(dialog ? dialog->shadowMargins() : QMargins()));
    EXPECT_EQ(shownPart(shown), wholeRect(shown));
    for (const QScrollBar *bar : window->findChildren<QScrollBar *>())
        EXPECT_FALSE(bar->isVisible());
}

const auto skins = testing::Values("light", "dark");
INSTANTIATE_TEST_SUITE_P(Pages, NativeSharePageOnSmallScreen,
                         testing::Combine(testing::ValuesIn(nativePages), testing::Values(1),
                                          skins),
                         caseName);
// The first generation's pages fit on the small screen at scale 1 and on the laptop's at scale 2;
// at scale 2 on the small one they scroll both ways.
INSTANTIATE_TEST_SUITE_P(FirstGeneration, NativeSharePageOnSmallScreen,
                         testing::Combine(testing::ValuesIn(firstGenerationPages,
                                                            std::end(nativePages)),
                                          testing::Values(2), skins),
                         caseName);
// The others scroll both ways there too, and keep their title bar in sight.
INSTANTIATE_TEST_SUITE_P(LaterGenerations, NativeSharePageOnSmallScreen,
                         testing::Combine(testing::ValuesIn(std::begin(nativePages),
                                                            firstGenerationPages),
                                          testing::Values(2), skins),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Pages, NativeSharePageOnLaptopScreen,
                         testing::Combine(testing::ValuesIn(nativePages), testing::Values(2),
                                          skins),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Pages, NativeSharePageOnDesktop,
                         testing::Combine(testing::ValuesIn(nativePages), testing::Values(1),
                                          testing::Values("light")),
                         caseName);

} // namespace
