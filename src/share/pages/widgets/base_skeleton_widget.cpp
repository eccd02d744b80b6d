/*
 * Paints a placeholder of rounded boxes and circles over a themed background, with a highlight
 * sweeping across it. buildShape fills the base class's path from one of two fixed tables, chosen
 * by the share mode, and restarts the animation; setThemeClass supplies the colours.
 */
#include "share/pages/widgets/base_skeleton_widget.h"

#include "core/switches.h"
#include "share/pages/widgets/page_controls.h"

namespace {

constexpr int cornerRadius = 8;
constexpr int pauseBetweenSweeps = 800;

// clang-format off
constexpr QRect collaborationBoxes[] = {
    {6, 14, 100, 28},
    {6, 56, 30, 28}, {50, 56, 250, 28},
    {6, 98, 30, 28}, {50, 98, 160, 28},
    {6, 140, 30, 28}, {50, 140, 180, 28}, {250, 140, 90, 28},
    {6, 242, 180, 28},
    {6, 282, 150, 28}, {250, 282, 90, 28},
    {6, 322, 100, 28},
    {6, 362, 180, 28},
    {6, 402, 120, 28},
    {6, 442, 200, 28},
    {6, 482, 100, 28},
    {6, 522, 70, 48}, {92, 522, 70, 48}, {178, 522, 70, 48}, {264, 522, 70, 48},
};

// Four circles of 40, set 50 apart. They fill the gap between the boxes that end at 168 and those
// that start at 242.
constexpr QRect collaborationCircles[] = {
    {6, 182, 40, 40}, {56, 182, 40, 40}, {106, 182, 40, 40}, {156, 182, 40, 40},
};

// The content is 390 wide, and the box of height 1 is a dividing line. Boxes in one table must not
// overlap: a QPainterPath fills by the odd-even rule by default, so a shared area would become a
// hole.
constexpr QRect classicBoxes[] = {
    {0, 7, 56, 22}, {278, 7, 112, 22},
    {0, 47, 56, 22}, {278, 47, 112, 22},
    {0, 87, 56, 22}, {363, 87, 27, 22},
    {0, 128, 390, 1},
    {0, 148, 56, 22}, {278, 148, 112, 22},
    {0, 188, 56, 22}, {222, 188, 168, 22},
    {0, 242, 112, 22},
    {0, 277, 390, 36},
    {0, 329, 75, 84}, {79, 329, 75, 84}, {158, 329, 75, 84}, {236, 329, 75, 84}, {315, 329, 75, 84},
};
// clang-format on

QRect scaled(const QRect &rect)
{
    // The tables are in unscaled units; position and size are both scaled, so the layout keeps its
    // proportions.
    return KLiteStyle::dpiScaledRect(rect.x(), rect.y(), rect.width(), rect.height());
}

} // namespace

KLoadingBaseSkeletonWidget::KLoadingBaseSkeletonWidget(QWidget *parent)
    : KLiteSkeletonLoadWidget(parent)
{
}

void KLoadingBaseSkeletonWidget::setThemeClass(const QString &themeClass)
{
    m_themeClass = themeClass;
    // An unknown class keeps the colours set before, although its name is already stored for the
    // background.
    if (!KDrawHelper::hasThemeClass(themeClass))
        return;
    // The colour is translucent, so the highlight shows as a second coat of it.
    m_baseColor = KDrawHelper::getColorFromTheme(themeClass, "skeleton-background");
    // Falls back to light grey when the class defines no such colour, because an invalid one would
    // give no usable highlight.
    const QColor highlight = m_baseColor.isValid() ? m_baseColor : QColor(230, 230, 230);
    m_highlight.setColorAt(0.5, highlight);
    update();
}

void KLoadingBaseSkeletonWidget::init()
{
    KLiteSkeletonLoadWidget::init();
    setRoundInterval(pauseBetweenSweeps);
}

void KLoadingBaseSkeletonWidget::buildShape()
{
    // The animation is stopped while the path is replaced. Starting from an empty path matters
    // too, since adding the same boxes twice would cancel them out.
    stopAnimation();
    m_path = QPainterPath();
    const auto addBoxes = [this](const auto &boxes) {
        const qreal radius = KLiteStyle::dpiScaled(cornerRadius);
        for (const QRect &box : boxes)
            m_path.addRoundedRect(scaled(box), radius, radius);
    };
    if (KCloudModuleUtil::isShareCoopV2()) {
        addBoxes(collaborationBoxes);
        for (const QRect &circle : collaborationCircles)
            m_path.addEllipse(scaled(circle));
    } else {
        addBoxes(classicBoxes);
    }
    startAnimation();
}

void KLoadingBaseSkeletonWidget::paintEvent(QPaintEvent *event)
{
    // The background has to come first, or it would cover the skeleton.
    PageControls::paintThemedBackground(this, m_themeClass);
    KLiteSkeletonLoadWidget::paintEvent(event);
}
