/*
 * Checks the theme functions against small themes that the tests write as JSON and SVG files and
 * add before asking for their classes. The drawing tests paint through KDrawHelper and compare the
 * image with one made by plain QPainter calls or with colours worked out for each pixel. Those for
 * rounded corners and texts draw the same thing repeatedly, because a later drawing may use what
 * an earlier one has kept. The last one measures on the heap how much is kept.
 */
#include "support/fixture.h"
#include "support/heap_bytes.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_label.h>
#include <ozmlite/widgets/lite_skin.h>
#include <ozmlite/widgets/lite_style.h>

#include <QApplication>
#include <QPainter>

using namespace KDrawHelper;

namespace {

// Child stands in one file and its Base in the other, so inheritance has to work across files.
// Child replaces the text size and keeps Base's text colours, margins and background, while its
// null takes the inherited border away. The colour "mark" is red in the light skin and blue in the
// dark one, and "Owner_IconColor" gives it a green of its own.
void addTheme()
{
    writeFile("theme/a.json", R"({
        "Child": {"extends": "Base", "text": {"size": 20}, "border": null},
        "CommonPalette": {"mark": {"light": "#ff0000", "dark": "#0000ff"}},
        "Owner_IconColor": {"mark": "#00ff00"},
        "Icons": {"square_mark": {"image": "square", "color": "mark"}}})");
    writeFile("theme/b.json", R"({
        "Base": {"text": {"color": "mark", "hover": "#111111", "size": 12}, "border": "mark",
                 "margins": [1, 2, 3, 4],
                 "background": {"gradient": {"center": [0.5, 0.5], "radius": 1,
                                             "stops": [[0, "mark"], [1, "transparent"]]}}}})");
    writeFile("theme/icons/square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"
        viewBox="0 0 10 10"><rect width="10" height="10" fill="currentColor"/></svg>)");
    KLiteSkin::instance()->addSubTheme("test", pelo::profile::path("theme"));
}

QColor colorOf(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    // The square fills the whole icon, so the middle pixel has its colour without any smoothing
    // from an edge.
    return icon.pixmap(8, 8, mode).toImage().pixelColor(4, 4);
}

QImage blankLine()
{
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

void addPlainTheme()
{
    writeFile("theme/a.json", R"({"Plain": {"text": "#202020"}})");
    KLiteSkin::instance()->addSubTheme("test", pelo::profile::path("theme"));
}

// What drawText gives, drawn by QPainter::drawText afresh, in the "Plain" class's colour.
void drawAsQtDoes(QImage &image, const QRect &rect, const QString &text, Qt::Alignment alignment,
                  const QFont &font, Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.setFont(font);
    painter.setPen(QColor("#202020"));
    const QFontMetrics metrics(font);
    // Only an alignment without a vertical part gets one here: a rectangle lower than a line of
    // the font aligns to the bottom, a higher one to the middle.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= rect.height() < metrics.height() ? Qt::AlignBottom : Qt::AlignVCenter;
    const QString shown = metrics.horizontalAdvance(text) <= rect.width()
        ? text
        : metrics.elidedText(text, Qt::ElideNone, rect.width());
    painter.drawText(rect, int(alignment) | Qt::TextSingleLine | Qt::TextDontClip, shown);
}

} // namespace

TEST(Theme, ClassesInheritAcrossFilesAndAreScaledOnce)
{
    configureHost("scale", 2);
    addTheme();

    EXPECT_EQ(getColorFromTheme("Child", Prop_Text), QColor(Qt::red));
    // Base names no colour for a pressed text, so the sunken state is given the hover colour.
    EXPECT_EQ(
        getStateColorFromTheme("Child", Prop_Text, QStyle::State_Enabled | QStyle::State_Sunken),
        QColor("#111111"));
    // The null in Child leaves no border colour, so the caller's default comes back.
    EXPECT_EQ(getColorFromTheme("Child", Prop_Border, Qt::cyan), QColor(Qt::cyan));
    // Child's size of 20 becomes 40 at a scale of 2; scaling again on the way through inheritance
    // would give 80. The hint below is the plain number from the theme and stays 20.
    EXPECT_EQ(getFontFromTheme("Child", Prop_Text).pixelSize(), 40);
    EXPECT_EQ(getHintFromTheme("Child", Prop_Text), 20);
    EXPECT_EQ(getMarginsFromTheme("Child"), QMargins(2, 4, 6, 8));
    EXPECT_EQ(getGradientFromTheme("Child", Prop_Background).type(), QGradient::RadialGradient);
    EXPECT_EQ(loadIcon("square").availableSizes(), QList<QSize>({{20, 20}}));
    EXPECT_EQ(getFontFromTheme("Unknown", Prop_Text, invalidFont()), invalidFont());
}

TEST(Theme, IconsAndLabelsFollowTheSkin)
{
    addTheme();
    const QIcon icon = loadIcon("square_mark;square");
    KLiteLabel label;
    label.applyThemeClass("Base");
    // The name before the semicolon gives the normal look, here in the colour "mark". The second
    // name gives the active look, and as "square" names no colour, it takes the palette's "icon"
    // colour.
    EXPECT_EQ(colorOf(icon), QColor(Qt::red));
    EXPECT_EQ(colorOf(icon, QIcon::Active), getColorFromTheme(CommonPalette, "icon"));
    EXPECT_LT(colorOf(icon, QIcon::Disabled).alpha(), 128);
    // A missing first name makes the whole icon null, even though the second one exists.
    EXPECT_TRUE(loadIcon("unknown;square").isNull());

    // The icon and the label were made under the light skin and are not touched again, so they
    // must find the new colours by themselves.
    KLiteSkin::instance()->setSkin("dark");
    EXPECT_EQ(colorOf(icon), QColor(Qt::blue));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));

    ASSERT_TRUE(regIconColorGroup(&label, "Owner"));
    // The icon's owner is a child of the label, so the group registered for the label is found
    // through the parent. The label also deletes this object in the end.
    EXPECT_EQ(colorOf(loadIcon("square_mark", new QObject(&label))), QColor(Qt::green));
}

// Square corners take a quicker way than rounded ones, which must not show.
TEST(Theme, SquareBackgroundsAreFilledAndFramedToThePixel)
{
    writeFile("theme/a.json", R"({"Framed": {"background": "#0000ff", "border": "#ff0000",
                                              "border-width": 2}})");
    KLiteSkin::instance()->addSubTheme("test", pelo::profile::path("theme"));

    for (const QRect &box : {QRect(2, 3, 12, 8), QRect(0, 0, 5, 5), QRect(4, 1, 16, 17)}) {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawBackGround(&painter, box, "Framed", nullptr, {RoundAll, 0});
        painter.end();

        // The border of 2 lies inside the box. For the box of 5 by 5 that leaves one blue pixel,
        // at (2, 2).
        const QRect inside = box.adjusted(2, 2, -2, -2);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor expected = inside.contains(x, y) ? QColor(Qt::blue)
                    : box.contains(x, y)                      ? QColor(Qt::red)
                                                              : QColor(Qt::transparent);
                ASSERT_EQ(image.pixelColor(x, y), expected)
                    << x << ", " << y << " in a box of " << box.width() << " by " << box.height();
            }
        }
    }
}

// A window leaves unpainted what lies under a page that says it paints all of itself: a class may
// say so only where its background leaves no pixel as it was.
TEST(Theme, BackgroundIsOpaqueWhereItsFillLeavesNoPixelAsItWas)
{
    writeFile("theme/a.json", R"({
        "Solid": {"background": "#0000ff"},
        "Framed": {"background": "#0000ff", "border": "#80ff0000"},
        "SeeThrough": {"background": "#800000ff"},
        "Rounded": {"background": "#0000ff", "border-radius": 6},
        "Graded": {"background": {"gradient": {"center": [0.5, 0.5], "radius": 1,
                                              "stops": [[0, "#0000ff"], [1, "transparent"]]}}},
        "BorderOnly": {"border": "#ff0000"}})");
    KLiteSkin::instance()->addSubTheme("test", pelo::profile::path("theme"));

    // What is really painted decides the expected answer: a class counts as opaque if no pixel of
    // a transparent image stays below full alpha. The half-transparent border of "Framed" changes
    // nothing, as the solid background lies under it too.
    for (const QString themeClass :
         {"Solid", "Framed", "SeeThrough", "Rounded", "Graded", "BorderOnly", "Missing"}) {
        SCOPED_TRACE(themeClass.toStdString());
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawBackGround(&painter, image.rect(), themeClass);
        painter.end();
        bool covered = true;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                covered = covered && image.pixelColor(x, y).alpha() == 255;
        }
        EXPECT_EQ(isBackGroundOpaque(themeClass), covered);
    }
    // The loop would also pass if nothing were drawn and nothing called opaque, so two classes are
    // held to a definite yes.
    EXPECT_TRUE(isBackGroundOpaque("Solid"));
    EXPECT_TRUE(isBackGroundOpaque("Framed"));
}

// Rounded ones are smoothed only in the rows of their corners, and those rows are drawn once for
// each size and colour and then copied; which must look as smoothing the whole outline each time,
// also over what is already there, and on a screen that Qt scales, where the rows of the corners
// end between two pixels of the device.
TEST(Theme, RoundedBackgroundsLookAsOneSmoothedOutline)
{
    writeFile("theme/a.json", R"({"Card": {"background": "#3050ff", "border": "#d02020",
                                            "border-width": 1},
                                   "Thick": {"extends": "Card", "border-width": 3},
                                   "Glass": {"background": "#803050ff", "border": "#40d02020"}})");
    KLiteSkin::instance()->addSubTheme("test", pelo::profile::path("theme"));

    // The two boxes of 77 by 26 share size and colours and differ in place, so the second can be
    // served by the rows kept from the first. Other cases are tight: a radius of 8 is more than
    // half of a height of 10, a border of 3 is wider than a radius of 2, and two borders of 3 are
    // more than a height of 5.
    const struct
    {
        QRect box;
        qreal radius;
        int corners;
        QString themeClass;
    } cases[] = {{{1, 2, 100, 61}, 8, RoundAll, "Card"},
                 {{0, 0, 77, 26}, 8, RoundAll, "Card"},
                 {{5, 31, 77, 26}, 8, RoundAll, "Card"},
                 {{3, 1, 30, 10}, 8, RoundAll, "Card"},
                 {{2, 2, 41, 30}, 3.5, RoundTopLeft | RoundBottomRight, "Card"},
                 {{2, 3, 50, 40}, 6, RoundAll, "Thick"},
                 {{2, 3, 50, 40}, 2, RoundTopRight, "Thick"},
                 {{4, 4, 20, 5}, 8, RoundAll, "Thick"},
                 {{7, 9, 60, 33}, 6.5, RoundAll, "Glass"}};
    const QColor grounds[] = {Qt::transparent, QColor("#f4f4f0"), QColor("#60208040")};
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        for (const QColor &ground : grounds) {
            for (const auto &[box, radius, corners, themeClass] : cases) {
                // At a ratio of 1.25 the first box, with its top at 2 and a radius of 8, has its
                // upper corners end at 10 * 1.25 = 12.5, in the middle of a row of device pixels.
                QImage drawn(QSize(110, 70) * ratio, QImage::Format_ARGB32_Premultiplied);
                drawn.setDevicePixelRatio(ratio);
                drawn.fill(ground);
                QImage expected = drawn;
                QPainter painter(&drawn);
                for (int time = 0; time < 2; ++time)
                    drawBackGround(&painter, box, themeClass, nullptr, {corners, radius});
                painter.end();

                // "Glass" sets no border width, so the default of 1 applies.
                const int width = getHintFromTheme(themeClass, Prop_BorderWidth, 1);
                painter.begin(&expected);
                painter.setRenderHint(QPainter::Antialiasing);
                const QPainterPath outline = getBoundPath(box, radius, corners);
                // A QPainterPath fills by the odd-even rule unless told otherwise, so adding the
                // inner outline leaves only the ring between the two. The background fills all of
                // the outer outline and shows through the border of "Glass".
                QPainterPath ring = outline;
                ring.addPath(getBoundPath(QRectF(box).adjusted(width, width, -width, -width),
                                          radius - width, corners));
                for (int time = 0; time < 2; ++time) {
                    painter.fillPath(outline, getColorFromTheme(themeClass, Prop_Background));
                    painter.fillPath(ring, getColorFromTheme(themeClass, Prop_Border));
                }
                painter.end();
                EXPECT_EQ(drawn, expected)
                    << box.width() << " by " << box.height() << ", radius " << radius << ", "
                    << themeClass.toStdString() << " over "
                    << ground.name(QColor::HexArgb).toStdString() << " at " << ratio;
            }
        }
    }
}

// Texts are shaped once and drawn from then on as laid out, which must look as Qt draws them.
TEST(Theme, TextsDrawnTwiceLookAsQtDrawsThem)
{
    addPlainTheme();
    QFont small = QApplication::font();
    small.setPixelSize(12);
    QFont large = small;
    large.setPixelSize(23);
    large.setLetterSpacing(QFont::AbsoluteSpacing, 2);

    const QString texts[] = {"Copy link", "Share as template ", "tab\tand\nbreak", "分享 and 协作"};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter | Qt::AlignTop,
                                        Qt::AlignRight | Qt::AlignBottom, Qt::AlignVCenter};
    for (const QFont &font : {small, large}) {
        for (const QString &text : texts) {
            for (const Qt::Alignment alignment : alignments) {
                // The second rectangle is lower than a line of either font and too narrow for the
                // longer texts, which brings in the bottom alignment and the overflow.
                for (const QRect &rect : {QRect(3, 4, 150, 30), QRect(10, 2, 40, 8)}) {
                    QImage drawn = blankLine();
                    QImage expected = drawn;
                    QPainter painter(&drawn);
                    // The second time from what the first has laid out.
                    for (int time = 0; time < 2; ++time)
                        drawText(&painter, rect, text, alignment, font, "Plain");
                    painter.end();

                    // Smoothed edges of letters get darker when drawn over themselves, so the
                    // expected image needs two passes as well.
                    for (int time = 0; time < 2; ++time)
                        drawAsQtDoes(expected, rect, text, alignment, font);
                    ASSERT_EQ(drawn, expected)
                        << text.toStdString() << " at " << int(alignment) << " in " << rect.width()
                        << " by " << rect.height() << ", " << font.pixelSize() << " px";
                }
            }
        }
    }
}

// Neutral marks at the end of a line go to the side that the line's direction gives them.
TEST(Theme, TextsDrawnAgainInTheOtherDirectionLookAsQtDrawsThem)
{
    addPlainTheme();
    QFont font = QApplication::font();
    font.setPixelSize(14);
    const QRect rect(3, 4, 190, 30);
    constexpr Qt::LayoutDirection leftToRight = Qt::LeftToRight;
    constexpr Qt::LayoutDirection rightToLeft = Qt::RightToLeft;
    const struct
    {
        const char *text;
        std::vector<Qt::LayoutDirection> directions;
    } cases[] = {
        {"Share [3]?", {leftToRight, rightToLeft, leftToRight}},
        {"Open (4)!", {rightToLeft, leftToRight, rightToLeft}},
    };
    // The same text comes back in a changed direction each time: "Share [3]?" has its question
    // mark at the right end, then at the left, then at the right again. A layout kept without
    // regard to direction would fail in the second round. The other case starts from the opposite
    // direction.
    for (const auto &[text, directions] : cases) {
        for (const Qt::LayoutDirection direction : directions) {
            QImage drawn = blankLine();
            QImage expected = drawn;
            QPainter painter(&drawn);
            painter.setLayoutDirection(direction);
            drawText(&painter, rect, text, Qt::AlignLeft, font, "Plain");
            painter.end();
            drawAsQtDoes(expected, rect, text, Qt::AlignLeft, font, direction);
            EXPECT_EQ(drawn, expected)
                << text << (direction == rightToLeft ? " right to left" : " left to right");
        }
    }
}

// Fonts that differ in their spacing alone share one font engine, so what grows is what is kept.
TEST(Theme, ShapesKeptForManyFontsOfOneTextStayWithinTheirBound)
{
    constexpr int fonts = 8000;
    // Shapes are kept up to 2 MB as counted; the rest is for what the heap adds to that.
    constexpr qint64 bound = 4 << 20;
    addPlainTheme();
    QImage image = blankLine();
    QPainter painter(&image);
    const QString text = "Share with others";
    QFont font = QApplication::font();
    font.setPixelSize(14);
    // Done before the first measurement, so that what is set up once for the font and its letters
    // doesn't count as growth.
    drawText(&painter, image.rect(), text, Qt::AlignLeft, font, "Plain");

    const qint64 before = heapBytes();
    for (int index = 1; index <= fonts; ++index) {
        // Qt holds word spacing in 64ths of a pixel, so these steps make 8000 different fonts,
        // with spacings up to 125. The bound allows about 524 bytes for each, too little to keep
        // the shaped text for all of them.
        font.setWordSpacing(index / 64.0);
        drawText(&painter, image.rect(), text, Qt::AlignLeft, font, "Plain");
    }
    const qint64 growth = heapBytes() - before;
    std::printf("the heap grew by %lld bytes for %d fonts of one text\n", growth, fonts);
    EXPECT_LT(growth, bound);
}
