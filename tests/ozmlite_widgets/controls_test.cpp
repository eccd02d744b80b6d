/*
 * Drives the controls through layouts whose outcome can be worked out by hand: the parts of a
 * button, the lines of a label, the handle of a scroll bar, the size of a frame. Three small
 * subclasses let the tests see a button's parts, a scroll bar's repeat action and the calls of
 * init. What a label shows is read back through shownLines, which relies on the label marking its
 * breaks with QChar::LineSeparator.
 */
#include "support/fixture.h"
#include "support/heap_bytes.h"

#include <ozmlite/widgets/content_board_dlg.h>
#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/lite_content_dlg.h>
#include <ozmlite/widgets/lite_label.h>
#include <ozmlite/widgets/lite_scroll_bar.h>
#include <ozmlite/widgets/lite_shadow_border.h>

#include <QMouseEvent>
#include <QScreen>

namespace {

class InspectedButton : public KLiteButton
{
public:
    PartRects parts() const
    {
        KStyleOptionLiteButton option;
        initStyleOption(&option);
        return getRect(&option);
    }
};

// QAbstractSlider keeps repeatAction protected; the using declaration opens it, so that a test can
// tell whether a held press is still paging.
class InspectedScrollBar : public KLiteScrollBar
{
public:
    using KLiteScrollBar::KLiteScrollBar;
    using KLiteScrollBar::repeatAction;
};

class CountingDialog : public KLiteContentDlg
{
public:
    void init() override
    {
        ++initCalls;
        KLiteContentDlg::init();
    }

    int initCalls = 0;
};

} // namespace

TEST(LiteButton, LongTextGivesWayToIconAndArrow)
{
    InspectedButton button;
    button.setContentsMargins(10, 0, 6, 0);
    button.applyThemeClass("ZephMajorButton");
    button.setSpacing(4);
    button.setIcon(KDrawHelper::loadIcon("close"));
    button.setArrowType(Qt::DownArrow);
    button.setText(QString(300, 'x'));
    button.resize(200, 32);

    // The icon starts at the left margin, 10, and lies (32 - 16) / 2 = 8 down. The arrow ends at
    // the right margin, 200 - 6 = 194, so it starts at 178. The text gets what is between them
    // less the spacing: from 10 + 16 + 4 = 30 to 178 - 4 - 1 = 173, as QRect::right() is the last
    // pixel inside.
    EXPECT_EQ(button.parts().icon, QRect(10, 8, 16, 16));
    EXPECT_EQ(button.parts().arrow, QRect(178, 8, 16, 16));
    EXPECT_EQ(button.parts().text.left(), 30);
    EXPECT_EQ(button.parts().text.right(), 173);

    EXPECT_GT(button.minimumSizeHint().width(), 200);
    button.setTextAutoElide(true);
    EXPECT_LT(button.minimumSizeHint().width(), 200);
}

// The lines of what a label shows.
QStringList shownLines(const KLiteLabel &label)
{
    return label.shownText().split(QChar::LineSeparator);
}

TEST(LiteLabel, TextBeyondItsScreenOrMaximumEndsInAnEllipsis)
{
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    // Each of the two letters of a flag takes a surrogate pair, so flag.size() is 4.
    const QString flag = QString::fromUtf8("\U0001F1E9\U0001F1EA");
    const struct
    {
        const char *name;
        QString text;
        int maximumHeight;
    } cases[] = {
        {"no spaces", QString(20000, 'x'), QWIDGETSIZE_MAX},
        {"words", QString("word ").repeated(20000), QWIDGETSIZE_MAX},
        {"lines", QString("line\n").repeated(2000), 108},
        {"flags", flag.repeated(2000), 48},
    };
    for (const auto &[name, text, maximumHeight] : cases) {
        SCOPED_TRACE(name);
        KLiteLabel label(text);
        label.setWordWrap(true);
        label.setFixedLineHeight(20);
        label.setContentsMargins(0, 4, 0, 4);
        label.setFixedWidth(300);
        label.setMaximumHeight(maximumHeight);
        const int height = label.heightForWidth(300);
        label.resize(300, height);

        // Whole lines only, after the margins of 4 above and below: a maximum of 108 gives (108 -
        // 8) / 20 = 5 lines, and 48 gives 2. Where the screen is the limit, 1080 free pixels would
        // give 53 lines and a height of 1068.
        const int mostLines = (qMin(screenHeight, maximumHeight) - 8) / 20;
        EXPECT_EQ(height, mostLines * 20 + 8);
        const QStringList lines = shownLines(label);
        ASSERT_EQ(lines.size(), mostLines);
        EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
        for (const QString &line : lines)
            EXPECT_LE(label.fontMetrics().horizontalAdvance(line), 300) << line.toStdString();
        const QString beforeEllipsis = lines.last().chopped(1);
        EXPECT_TRUE(text.contains(beforeEllipsis));
        // A flag is two characters, and half a flag is another letter.
        if (text.startsWith(flag)) {
            EXPECT_EQ(beforeEllipsis.size() % flag.size(), 0);
        }
    }
}

TEST(LiteLabel, SqueezedLabelShowsTheLinesThatFitAndAWholeTextAsItIs)
{
    KLiteLabel label("first line second line third line fourth line");
    label.setWordWrap(true);
    label.setFixedLineHeight(20);
    label.setFixedWidth(label.fontMetrics().horizontalAdvance("second line") + 2);
    label.resize(label.width(), label.heightForWidth(label.width()));
    EXPECT_EQ(shownLines(label),
              QStringList({"first line ", "second line ", "third line ", "fourth line"}));

    // A height of 45 has room for two lines of 20. More text follows the second line, so that one
    // gives up its end to make room for the ellipsis.
    label.resize(label.width(), 45);
    const QStringList lines = shownLines(label);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "first line ");
    EXPECT_TRUE(lines[1].startsWith("second l")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    label.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&label));
}

TEST(LiteLabel, LabelsOfOneTextKeepTheLinesOfTheirOwnFontWidthAndLineHeight)
{
    const QString text = "first line second line third line fourth line";
    const auto laidOut = [&](int pixelSize, int lineHeight, int width) {
        auto label = std::make_unique<KLiteLabel>(text);
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        label->setFont(font);
        label->setWordWrap(true);
        label->setFixedLineHeight(lineHeight);
        label->setFixedWidth(width);
        label->resize(width, label->heightForWidth(width));
        return label;
    };
    const auto narrow = laidOut(12, 20, 90);
    const QStringList narrowLines = shownLines(*narrow);
    ASSERT_GT(narrowLines.size(), 1);

    EXPECT_EQ(shownLines(*laidOut(12, 20, 90)), narrowLines);
    EXPECT_EQ(laidOut(12, 20, 90)->sizeHint(), narrow->sizeHint());
    // All of the text fits into 2000 pixels, so lines reused from the labels of width 90 would
    // show here as extra breaks.
    EXPECT_EQ(shownLines(*laidOut(12, 20, 2000)), QStringList({text}));
    EXPECT_GT(shownLines(*laidOut(24, 30, 90)).size(), narrowLines.size());
    // Line height has no say in where the lines break: their number stays, and each now counts 30.
    EXPECT_EQ(laidOut(12, 30, 90)->heightForWidth(90), narrowLines.size() * 30);

    narrow->setText("short");
    EXPECT_EQ(shownLines(*narrow), QStringList({"short"}));
}
// What labels keep for one another stays within its bound, however long the texts they showed.
TEST(LiteLabel, WhatLabelsKeepOfLongTextsStaysWithinItsBound)
{
    // The bound below leaves about 209,000 bytes for each of the 60 texts. The letters of one text
    // alone take 200,000 bytes as UTF-16, so keeping all of them along with their layouts would
    // soon go past it.
    constexpr int texts = 60;
    constexpr int length = 100000;
    // Labels keep up to 4 MB as counted of each kind; the rest is for what the heap adds to that.
    constexpr qint64 bound = 12 << 20;
    const struct
    {
        const char *road;
        int lineHeight;
    } roads[] = {{"laid out by the label", 20}, {"measured as a plain label", 0}};
    for (const auto &[road, lineHeight] : roads) {
        SCOPED_TRACE(road);
        KLiteLabel label;
        if (lineHeight > 0)
            label.setFixedLineHeight(lineHeight);
        const qint64 before = heapBytes();
        for (int index = 0; index < texts; ++index) {
            // The letters repeat after 26 texts. The number at the end keeps texts 0 and 26 apart,
            // so that none is answered from what was kept for another.
            label.setText(QString(length, QChar('a' + index % 26)) + QString::number(index));
            label.sizeHint();
        }
        // Takes the last text from the label itself, so that the growth is what is kept beyond the
        // label's own needs.
        label.setText({});
        const qint64 growth = heapBytes() - before;
        std::printf("%s: the heap grew by %lld bytes for %d texts of %d characters\n", road, growth,
                    texts, length);
        EXPECT_LT(growth, bound);
    }
}

TEST(LiteContentDlg, OnlyTheLeftButtonAndEscLeaveItOpen)
{
    CountingDialog dialog;
    dialog.setTitle("Title");
    dialog.setButtonText(KLiteContentDlg::LeftButton, "Retry");
    dialog.setButtonText(KLiteContentDlg::RightButton, "Cancel");
    // Called by hand once; the count of 1 at the end shows that the repeated show() calls don't
    // run it again.
    dialog.init();
    dialog.show();
    EXPECT_FALSE(dialog.button(KLiteContentDlg::MiddleButton)->isVisible());

    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.button(KLiteContentDlg::LeftButton)->click();
    EXPECT_TRUE(dialog.isVisible());

    for (KLiteButton *button :
         {dialog.button(KLiteContentDlg::RightButton), dialog.closeButton()}) {
        dialog.show();
        button->click();
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(dialog.initCalls, 1);
}

TEST(LiteContentDlg, FrameGrowsOnlyWhenItsTextNeedsIt)
{
    for (const int words : {2, 80}) {
        KLiteContentDlg dialog;
        dialog.setCustomFrameSize({340, 180});
        dialog.setTitle("Title");
        dialog.setContent(QString("word ").repeated(words));
        dialog.setButtonText(KLiteContentDlg::RightButton, "OK");
        dialog.show();

        EXPECT_EQ(dialog.contentsRect().width(), 340);
        // Compares two truths: with 2 words the height must be 180, and with 80 words it must be
        // something else.
        EXPECT_EQ(dialog.contentsRect().height() == 180, words == 2);
        for (const KLiteLabel *label : dialog.findChildren<KLiteLabel *>())
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    }
}

TEST(ContentBoardDlg, KeepsItsContentSizeWhenEmbeddedAndCanShrinkToADot)
{
    QWidget page;
    auto *board = new KContentBoardDlg(&page);
    auto *content = new QWidget;
    board->attachContentWidget(content);
    board->setFixedContentSize({300, 200});
    board->show();
    EXPECT_EQ(content->size(), QSize(300, 200));
    EXPECT_EQ(board->contentSize(), QSize(300, 200));

    // Without window flags the board becomes an ordinary child of page. Qt hides a widget when its
    // flags change, hence the second show().
    board->setWindowFlags({});
    board->show();
    EXPECT_EQ(board->size(), QSize(300, 200));

    // The content now insists on 300 by 200 while the board is to be a single pixel, so the
    // content's fixed size must not reach the board as a minimum.
    content->setFixedSize(300, 200);
    board->setFixedSize(1, 1);
    board->setWindowFlags(Qt::Dialog);
    board->show();
    processPendingEvents();
    EXPECT_EQ(board->size(), QSize(1, 1));
}

TEST(ShadowBorder, WithoutACompositorIsALineAboveTheHostsChildren)
{
    QWidget host(nullptr, Qt::FramelessWindowHint);
    host.resize(100, 60);
    const auto *border = new KLiteShadowBorder(&host, &host, false, 20);
    // Being made after the border, the page would lie above it by Qt's stacking order. It is also
    // as wide as the host will be after the resize, so the line shows only if the border is on
    // top.
    auto *page = new QWidget(&host);
    page->setGeometry(0, 0, 200, 60);
    page->setAutoFillBackground(true);
    page->setPalette(QPalette(Qt::red));
    host.show();
    host.resize(200, 60);

    const QImage image = host.grab().toImage();
    EXPECT_FALSE(border->isWindow());
    EXPECT_EQ(image.pixelColor(199, 30),
              KDrawHelper::getColorFromTheme("KLiteShadowBorder", KDrawHelper::Prop_Border));
    EXPECT_EQ(image.pixelColor(198, 30), QColor(Qt::red));
}

TEST(LiteScrollBar, HandleIsDraggedAndATrackPressPagesUntilTheHandleIsUnderIt)
{
    InspectedScrollBar bar(Qt::Vertical);
    bar.resize(bar.sizeHint().width(), 400);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));

    // The track is the bar without its margins of 2.
    bar.setRange(0, 0);
    EXPECT_EQ(bar.handleRect(), QRect(2, 2, 6, 396));
    QTest::mousePress(&bar, Qt::LeftButton, {}, {5, 300});
    EXPECT_EQ(bar.repeatAction(), QAbstractSlider::SliderNoAction);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, {5, 300});

    // The handle's share of the track is the page's share of what there is to see.
    bar.setRange(0, 1000);
    bar.setPageStep(100);
    // The height is 396 * 100 / (1000 + 100) = 36, which leaves the handle 396 - 36 = 360 pixels
    // to travel.
    EXPECT_EQ(bar.handleRect(), QRect(2, 2, 6, 36));
    QTest::mousePress(&bar, Qt::LeftButton, {}, {5, 20});
    // QTest would move the pointer, and that without the button down.
    QMouseEvent drag(QEvent::MouseMove, {5, 500}, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &drag);
    // The pointer went down by 480, further than the 360 there are, so the value stops at its
    // maximum and the handle at 2 + 360 = 362.
    EXPECT_EQ(bar.value(), 1000);
    EXPECT_EQ(bar.handleRect(), QRect(2, 362, 6, 36));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, {5, 500});

    QTest::mousePress(&bar, Qt::LeftButton, {}, {5, 100});
    EXPECT_EQ(bar.value(), 900);
    EXPECT_TRUE(waitUntil([&] { return bar.repeatAction() == QAbstractSlider::SliderNoAction; }));
    // The handle's top is at 2 + 360 * value / 1000. At 300 it covers 110 to 145, still below the
    // press at 100; at 200 it covers 74 to 109, and paging ends.
    EXPECT_EQ(bar.value(), 200);
    EXPECT_TRUE(bar.handleRect().contains(5, 100));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, {5, 100});
}
