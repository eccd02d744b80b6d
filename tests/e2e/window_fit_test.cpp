#include "e2e/every_window.h"
#include "support/cut_texts.h"
#include "support/web_page.h"
#include "support/widget_geometry.h"
#include "support/window_manager.h"

#include <ozmlite/widgets/lite_dialog.h>

#include <QAbstractButton>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

// The window, the scale and the skin.
using FitCase = std::tuple<WindowKind, double, const char *>;

std::string caseName(const testing::TestParamInfo<FitCase> &info)
{
    const auto &[kind, scale, skin] = info.param;
    // "x1_5" for a scale of 1.5.
    QString factor = QString::number(scale);
    return windowKindName(kind) + "_x" + factor.replace('.', '_').toStdString() + "_" + skin;
}

// The window without the shadow of its frame, which may lie beyond the screen's edge.
QRect windowRect(const QWidget *window)
{
    const auto *dialog = qobject_cast<const KLiteDialog *>(window);
    return window->geometry().marginsRemoved(dialog ? dialog->shadowMargins() : QMargins());
}

// What the user may click or read: buttons, labels with something to show, and pages.
QList<QWidget *> controlsOf(const QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<const QLabel *>(child);
        const bool isControl = qobject_cast<const QAbstractButton *>(child)
            || (label && (!label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull()))
            || child->inherits("KxWebView");
        if (isControl && child->isVisible() && !child->size().isEmpty())
            controls += child;
    }
    return controls;
}

// The title bars' close buttons that the window shows, of its frame or of its page.
QList<const QAbstractButton *> closeButtonsOf(const QWidget *window)
{
    QList<const QAbstractButton *> buttons;
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const QString name = button->objectName();
        const bool isClose =
            name == "closeButton" || name == "btn_close" || button->inherits("KLiteCloseButton");
        if (isClose && button->isVisible())
            buttons += button;
    }
    return buttons;
}

// Where the control can be seen: the area that scrolls it, or else its window.
QRect roomOf(const QWidget *control)
{
    for (const QWidget *above = control->parentWidget(); above; above = above->parentWidget()) {
        if (const auto *area = qobject_cast<const QScrollArea *>(above))
            return shownPart(area->viewport());
    }
    return shownPart(control->window());
}

// As a Tab to it would, or the user with the bars: each area that holds it scrolls it into sight.
void scrollTo(QWidget *control)
{
    for (QWidget *above = control->parentWidget(); above; above = above->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(above))
            area->ensureWidgetVisible(control, 0, 0);
    }
}

// Its far corner, where the control is larger than the room that shows it.
QPoint scrollToFarCorner(QWidget *control)
{
    const QPoint corner = control->rect().bottomRight();
    for (QWidget *above = control->parentWidget(); above; above = above->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(above); area && area->widget()) {
            const QPoint inArea = control->mapTo(area->widget(), corner);
            area->ensureVisible(inArea.x(), inArea.y(), 1, 1);
        }
    }
    return control->mapToGlobal(corner);
}

// The controls of a page that stay out of its view, or partly so, when scrolled to.
constexpr char pageControlsOutOfReach[] = R"((() => {
    // Without the page's own scroll bars. Without one across, the user cannot scroll that way.
    const {clientWidth, clientHeight} = document.documentElement;
    const across = innerHeight > clientHeight;
    const out = [];
    for (const control of document.querySelectorAll('button, a[href], input, select, textarea')) {
        if (!control.offsetParent)
            continue;
        control.scrollIntoView({block: 'nearest', inline: 'nearest'});
        if (!across)
            scrollTo(0, scrollY);
        const {left, top, right, bottom, width, height} = control.getBoundingClientRect();
        const fits = width <= clientWidth && height <= clientHeight;
        if (fits && (left < 0 || top < 0 || right > clientWidth + 0.5 || bottom > clientHeight + 0.5))
            out.push(control.textContent.trim() || control.id);
    }
    return out.join(', ');
})())";

// What a page holds beyond its view, or beyond a part of it that scrolls, with no bar to show that
// it is there: the view's window gives it no bars, or the page hid them. A part that draws a thumb
// of its own says so in its "data-thumb".
constexpr char pageContentOutOfSight[] = R"((() => {
    const root = document.documentElement;
    const out = [];
    if (root.scrollHeight > innerHeight + 1 && innerWidth === root.clientWidth)
        out.push(`the page, ${root.scrollHeight} high in ${innerHeight}`);
    for (const element of document.querySelectorAll('body *')) {
        const {overflowY} = getComputedStyle(element);
        const scrolls = overflowY === 'auto' || overflowY === 'scroll';
        if (scrolls && element.scrollHeight > element.clientHeight + 1 && element.dataset.thumb !== 'shown'
            && element.offsetWidth - element.clientLeft * 2 === element.clientWidth)
            out.push(`${element.id || element.tagName}, ${element.scrollHeight} high in ${element.clientHeight}`);
    }
    return out.join('; ');
})())";

// Where the window and each control in it that shows lie, and what they say.
QString sceneOf(const QWidget *window)
{
    QString scene;
    QTextStream out(&scene);
    const auto add = [&out](const QWidget *widget) {
        const QRect place(widget->mapToGlobal(QPoint()), widget->size());
        out << widget->metaObject()->className() << ' ' << place.x() << ',' << place.y() << ' '
            << place.width() << 'x' << place.height();
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            out << ' ' << label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            out << ' ' << button->text();
        out << '\n';
    };
    add(window);
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (child->isVisible())
            add(child);
    }
    return scene;
}

class EveryWindowOnSmallScreen : public EveryWindowTest, public testing::WithParamInterface<FitCase>
{
protected:
    void SetUp() override
    {
        const auto &[kind, scale, skin] = GetParam();
        prepare(kind, skin, scale);
    }

    // Once it is on show with its pages loaded and its answers in, and has taken its place.
    [[nodiscard]] bool openAndSettle()
    {
        const WindowKind &kind = std::get<0>(GetParam());
        if (!open(kind) || !waitForPages(kind))
            return false;
        // A share page times its wait for the file's rights, and fills in its texts when they
        // come, however late that is.
        const auto waitsForAnswer = [this] {
            const QList<QTimer *> timers = window->findChildren<QTimer *>("loadingTimer");
            return std::any_of(timers.begin(), timers.end(),
                               [](const QTimer *timer) { return timer->isActive(); });
        };
        if (!waitUntil([&] { return window && !waitsForAnswer(); }))
            return false;
        // Then lays them out, and takes its size and place, over the turns that follow.
        QString last;
        return waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return window && std::exchange(last, sceneOf(window)) == last;
        });
    }

    QRect screen() const { return window->screen()->availableGeometry(); }

    void reachEveryControl();
    // Neither the window nor a page in it shows a scroll bar.
    void expectNoScrollBars() const;
};

// The user works on the second monitor, with the pointer there.
class EveryWindowOnTwoMonitors : public EveryWindowOnSmallScreen
{
protected:
    void SetUp() override
    {
        EveryWindowOnSmallScreen::SetUp();
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        const QPoint onSecond = secondMonitor()->geometry().center();
        QCursor::setPos(onSecond);
        ASSERT_TRUE(waitUntil([&] { return QCursor::pos() == onSecond; }));
    }

    static QScreen *secondMonitor() { return QGuiApplication::screens().at(1); }

    // Where the window's code puts it: on the pointer's monitor, or on the primary.
    static QScreen *expectedMonitor()
    {
        return std::get<0>(GetParam()).opensOnPrimary ? QGuiApplication::primaryScreen()
                                                      : secondMonitor();
    }

    void expectOnExpectedMonitor() const
    {
        const QScreen *expected = expectedMonitor();
        EXPECT_EQ(window->screen(), expected)
            << qPrintable(window->screen()->name()) << " for " << qPrintable(expected->name());
        EXPECT_TRUE(expected->availableGeometry().contains(windowRect(window)))
            << testing::PrintToString(windowRect(window)) << " on "
            << testing::PrintToString(expected->availableGeometry());
    }
};

using EveryWindowOnTwoMonitorsAtScale1 = EveryWindowOnTwoMonitors;
using EveryWindowOnLaptopScreen = EveryWindowOnSmallScreen;
using EveryWindowOnFullHdScreen = EveryWindowOnSmallScreen;
using EveryWindowOnXgaScreen = EveryWindowOnSmallScreen;
// Where Qt scales, as QT_SCALE_FACTOR asks, the suite's scale is the same.
using EveryWindowOnXgaScreenScaledByQt = EveryWindowOnSmallScreen;
using EveryWindowOnFullHdScreenAtScale1 = EveryWindowOnSmallScreen;

void EveryWindowOnSmallScreen::reachEveryControl()
{
    ASSERT_TRUE(openAndSettle());
    EXPECT_TRUE(screen().contains(windowRect(window)))
        << testing::PrintToString(windowRect(window)) << " on " << testing::PrintToString(screen());
    // In the device's pixels too, where Qt scales: it rounds lengths on the way there.
    const qreal ratio = window->devicePixelRatioF();
    const auto *dialog = qobject_cast<const KLiteDialog *>(window.data());
    const QMargins shadow = dialog ? dialog->shadowMargins() : QMargins();
    const QRect native =
        nativeGeometry(window->winId())
            .marginsRemoved({int(shadow.left() * ratio), int(shadow.top() * ratio),
                             int(shadow.right() * ratio), int(shadow.bottom() * ratio)});
    EXPECT_TRUE(nativeScreenGeometry().contains(native))
        << testing::PrintToString(native) << " on "
        << testing::PrintToString(nativeScreenGeometry());
    // Texts wrap, or scroll with the rest: none is cut short.
    EXPECT_THAT(cutTexts(window), testing::IsEmpty());

    for (QWidget *control : controlsOf(window)) {
        const QString name = control->metaObject()->className() + (" " + control->objectName());
        scrollTo(control);
        // As much of it as there is room for, and nothing but the edges of the room hides it.
        const QRect place = wholeRect(control);
        const QRect sight = roomOf(control) & screen();
        const QRect seen = shownPart(control) & screen();
        EXPECT_TRUE(seen == (place & sight) && seen.size() == place.size().boundedTo(sight.size()))
            << qPrintable(name) << " at " << testing::PrintToString(place) << " shows "
            << testing::PrintToString(seen) << " of " << testing::PrintToString(sight);
        if (place.width() > sight.width() || place.height() > sight.height()) {
            const QPoint corner = scrollToFarCorner(control);
            EXPECT_TRUE((roomOf(control) & screen()).contains(corner))
                << qPrintable(name) << " cannot be scrolled to its end "
                << testing::PrintToString(corner);
            scrollTo(control);
        }
        // The close button stays in sight, whole, wherever the window has been scrolled to.
        for (const QAbstractButton *close : closeButtonsOf(window)) {
            EXPECT_EQ(shownPart(close) & screen(), wholeRect(close))
                << "scrolled to " << qPrintable(name);
        }
        // Nothing lies over it, not even a scroll bar.
        const QWidget *hit = window->childAt(window->mapFromGlobal(seen.center()));
        EXPECT_TRUE(hit == control || control->isAncestorOf(hit))
            << qPrintable(name) << " is under "
            << (hit ? hit->metaObject()->className() : "nothing");
        // In a page, each control can be scrolled to as well.
        if (control->inherits("KxWebView")) {
            EXPECT_EQ(runScript(control, pageControlsOutOfReach).toString(), "")
                << qPrintable(name);
            EXPECT_EQ(runScript(control, pageContentOutOfSight).toString(), "") << qPrintable(name);
        }
    }
}

TEST_P(EveryWindowOnSmallScreen, LiesOnTheScreenAndEveryControlCanBeScrolledTo)
{
    reachEveryControl();
}

TEST_P(EveryWindowOnLaptopScreen, LiesOnTheScreenAndEveryControlCanBeScrolledTo)
{
    reachEveryControl();
}

TEST_P(EveryWindowOnFullHdScreen, LiesOnTheScreenAndEveryControlCanBeScrolledTo)
{
    reachEveryControl();
}

TEST_P(EveryWindowOnXgaScreen, LiesOnTheScreenAndEveryControlCanBeScrolledTo)
{
    reachEveryControl();
}

TEST_P(EveryWindowOnXgaScreenScaledByQt, LiesOnTheScreenAndEveryControlCanBeScrolledTo)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.5);
    reachEveryControl();
}

void EveryWindowOnSmallScreen::expectNoScrollBars() const
{
    for (const QScrollBar *bar : window->findChildren<QScrollBar *>())
        EXPECT_FALSE(bar->isVisible()) << qPrintable(bar->parentWidget()->objectName());
    // Nor does a page in it, whose bars are its own; the test window's page is long on purpose.
    if (std::get<0>(GetParam()).type == 1)
        return;
    for (QWidget *view : window->findChildren<QWidget *>()) {
        if (view->inherits("KxWebView") && view->isVisibleTo(window)) {
            EXPECT_EQ(pageScrollBars(view), "") << qPrintable(view->objectName());
        }
    }
}

TEST_P(EveryWindowOnFullHdScreenAtScale1, FitsWithoutScrolling)
{
    ASSERT_TRUE(openAndSettle());
    EXPECT_TRUE(screen().contains(windowRect(window)));
    expectNoScrollBars();
}

TEST_P(EveryWindowOnFullHdScreenAtScale1, CarriesItsOwnTitle)
{
    ASSERT_TRUE(openAndSettle());
    const QString title = std::get<0>(GetParam()).title;
    // A page gives its title once it has loaded.
    EXPECT_TRUE(waitUntil([&] { return window->windowTitle() == title; }, 10000))
        << qPrintable(window->windowTitle());
}

TEST_P(EveryWindowOnTwoMonitors, OpensOnItsMonitorAndEveryControlCanBeScrolledTo)
{
    reachEveryControl();
    expectOnExpectedMonitor();
}

TEST_P(EveryWindowOnTwoMonitorsAtScale1, FitsWithoutScrolling)
{
    ASSERT_TRUE(openAndSettle());
    expectOnExpectedMonitor();
    expectNoScrollBars();
}

const auto everyKind = testing::ValuesIn(everyWindowKind, everyWindowKind + windowKindCount);
const auto skins = testing::Values("light", "dark");

INSTANTIATE_TEST_SUITE_P(, EveryWindowOnSmallScreen,
                         testing::Combine(everyKind, testing::Values(1, 2), skins), caseName);
INSTANTIATE_TEST_SUITE_P(, EveryWindowOnLaptopScreen,
                         testing::Combine(everyKind, testing::Values(2), skins), caseName);
INSTANTIATE_TEST_SUITE_P(, EveryWindowOnXgaScreen,
                         testing::Combine(everyKind, testing::Values(1.5), skins), caseName);
INSTANTIATE_TEST_SUITE_P(, EveryWindowOnXgaScreenScaledByQt,
                         testing::Combine(everyKind, testing::Values(1.5), skins), caseName);
INSTANTIATE_TEST_SUITE_P(, EveryWindowOnFullHdScreen,
                         testing::Combine(everyKind, testing::Values(3), skins), caseName);
INSTANTIATE_TEST_SUITE_P(, EveryWindowOnTwoMonitors,
                         testing::Combine(everyKind, testing::Values(1, 2), skins), caseName);
INSTANTIATE_TEST_SUITE_P(, EveryWindowOnTwoMonitorsAtScale1,
                         testing::Combine(everyKind, testing::Values(1), skins), caseName);
INSTANTIATE_TEST_SUITE_P(, EveryWindowOnFullHdScreenAtScale1,
                         testing::Combine(everyKind, testing::Values(1), testing::Values("light")),
                         caseName);

} // namespace

namespace {

class TestWindowOnDesktop : public EveryWindowTest
{
};

// The test window's page is too long for its view, and scrolls with a bar of the skin's colours.
TEST_F(TestWindowOnDesktop, PageScrollBarFollowsTheDarkSkin)
{
    const WindowKind &kind = everyWindowKind[0];
    prepare(kind, "dark");
    ASSERT_TRUE(open(kind) && waitForScript(window, "document.querySelector('main') !== null"));
    QWidget *view = pageInput(window);
    ASSERT_TRUE(runScript(window, "document.documentElement.scrollHeight > innerHeight").toBool());

    const int barWidth = 8;
    const QRect bar(view->mapToGlobal(QPoint(view->width() - barWidth, 0)),
                    QSize(barWidth, view->height()));
    int lightest = 0;
    const auto barIsDark = [&] {
        const QImage shown =
            window->screen()->grabWindow(0, bar.x(), bar.y(), bar.width(), bar.height()).toImage();
        lightest = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                lightest = qMax(lightest, QColor(shown.pixel(x, y)).lightness());
        }
        return lightest < 128;
    };
    EXPECT_TRUE(waitUntil(barIsDark, 5000)) << "lightness " << lightest;
}

} // namespace
