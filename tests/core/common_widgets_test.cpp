#include "core/skin.h"
#include "core/widgets/check_box_button.h"
#include "core/widgets/custom_flat_button.h"
#include "core/widgets/loading_frame_widget.h"
#include "core/widgets/loading_rotate_widget.h"
#include "support/fixture.h"

#include <QBitmap>

namespace {

QColor colorAt(QWidget &widget, int x, int y)
{
    return widget.grab().toImage().pixelColor(x, y);
}

class Skeleton : public KLoadingFrameWidget
{
public:
    int initCalls = 0;

protected:
    void initBlocks() override
    {
        ++initCalls;
        setBlockColor(Qt::red);
        setBaseMargins(10, 0, 20, 0);
        addTopLeftBlock(10, 20, 30, 8);
        addTopRightBlock(12, 5, 10, 4);
        addTopStretchBlock(30, 24, 6, 2);
        addBottomLeftBlock(2, 21, 0, 5);
        addBottomRightBlock(0, 0, 10, 10);
    }
};

} // namespace

TEST(CheckBoxButton, SwapsItsIconAndIsAsHighAsIt)
{
    KNuvCloudSkin::instance();
    KCheckBoxButton box;
    box.setText("No more prompts");
    box.applyThemeClass("NoSuchClass");
    EXPECT_EQ(box.themeClassName(), "KIconButton");
    EXPECT_EQ(box.sizeHint().height(), 16);

    box.click();
    EXPECT_EQ(box.icon().name(), "filelist_checkbox_checked");
    box.click();
    EXPECT_EQ(box.icon().name(), "filelist_checkbox_unchecked");
}

TEST(CustomFlatButton, StatesWithoutColoursFallBackAndTheBorderComesAndGoes)
{
    KCustomFlatButton button;
    button.resize(60, 30);
    button.setBackgroundColors(Qt::blue, {}, Qt::green, {});
    button.setBorderColors(Qt::red, {}, {}, {});

    button.setDown(true);
    EXPECT_EQ(colorAt(button, 0, 15), QColor(Qt::green));
    button.setEnabled(false);
    EXPECT_EQ(colorAt(button, 1, 15), QColor(Qt::blue));
    EXPECT_EQ(colorAt(button, 0, 15), QColor(Qt::red));

    button.setBorderWidth(0);
    EXPECT_EQ(colorAt(button, 0, 15), QColor(Qt::blue));
    button.setBorderWidth(2);
    EXPECT_EQ(colorAt(button, 1, 15), QColor(Qt::red));
}

TEST(LoadingFrame, BlocksAreAddedOnceAndDrawnAtTheirAnchors)
{
    Skeleton skeleton;
    skeleton.resize(100, 50);
    EXPECT_EQ(skeleton.initCalls, 0);
    skeleton.show();
    skeleton.hide();
    skeleton.show();
    EXPECT_EQ(skeleton.initCalls, 1);

    const QRegion expected = QRegion(0, 0, 30, 8) + QRect(85, 2, 10, 4) + QRect(4, 20, 90, 2)
        + QRect(1, 43, 1, 5) + QRect(90, 40, 10, 10);
    const QRegion painted(skeleton.grab().createMaskFromColor(Qt::red, Qt::MaskOutColor));
    EXPECT_TRUE(painted.xored(expected).isEmpty());
}

TEST(LoadingRotate, TurnsOnlyWhileShown)
{
    QPixmap mark(20, 20);
    mark.fill(Qt::red);
    KLoadingRotateWidget spinner;
    spinner.resize(40, 40);
    spinner.setPixmap(mark);
    const QImage start = spinner.grab().toImage();

    spinner.show();
    ASSERT_TRUE(waitUntil([&] { return spinner.grab().toImage() != start; }));
    spinner.hide();
    const QImage paused = spinner.grab().toImage();
    QTest::qWait(100);
    EXPECT_EQ(spinner.grab().toImage(), paused);
}
