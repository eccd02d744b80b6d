/*
 * Shows a placeholder page: an optional title row with a close button, and below it a skeleton
 * that takes the remaining height. The theme class depends on the surface the widget lies on, so
 * it is worked out anew at each use. A skin change restyles the parts, while refreshTheme() also
 * gives the title its new class first.
 */
#include "share/pages/widgets/loading_skeleton_widget.h"

#include "core/skin.h"
#include "core/switches.h"
#include "share/pages/widgets/base_skeleton_widget.h"
#include "share/pages/widgets/page_controls.h"
#include "share/pages/widgets/plate_label.h"

using namespace PageControls;

KWebShareLoadingSkeletonWidget::KWebShareLoadingSkeletonWidget(QWidget *parent)
    : QWidget(parent)
{
    connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, this,
            &KWebShareLoadingSkeletonWidget::slot_skinChanged);

    m_titleLabel = new KWebShareLoadingSkeletonLabel(tr("cooperation"), this);
    m_titleLabel->setFixedHeight(px(24));
    m_titleLabel->setUseExplicitTextFont(true);
    KLiteButton *close = makeCloseButton(this);
    connect(close, &KLiteButton::clicked, this, &KWebShareLoadingSkeletonWidget::sig_close);
    m_skeleton = new KLoadingBaseSkeletonWidget(this);

    const bool secondGeneration = KCloudModuleUtil::isShareCoopV2();
    QVBoxLayout *column = makeColumn(this, {secondGeneration ? 10 : 8, 0, 0, 0});
    QHBoxLayout *titleRow = makeRow(nullptr);
    titleRow->addWidget(m_titleLabel);
    titleRow->addStretch();
    titleRow->addWidget(close);
    column->addLayout(titleRow);
    column->addWidget(m_skeleton, 1);

    // The second generation has no title. In the first, it fills the gap above the shapes.
    m_titleLabel->setHidden(secondGeneration);
    close->setHidden(secondGeneration);
    // Needs both m_titleLabel and m_skeleton, so it comes after they are created.
    refreshTheme();
}

void KWebShareLoadingSkeletonWidget::refreshTheme()
{
    // The class is applied before the styling, so that the font and colour set by styleLabel()
    // come last.
    m_titleLabel->applyThemeClass(themeClass());
    slot_skinChanged();
}

void KWebShareLoadingSkeletonWidget::slot_skinChanged()
{
    styleLabel(m_titleLabel, themeClass(), KDrawHelper::Prop_Title, 14, QColor(13, 13, 13, 230));
    m_skeleton->setThemeClass(themeClass());
    // The background is painted from the theme in paintEvent(), so a new skin shows there only
    // after a repaint.
    update();
}

QString KWebShareLoadingSkeletonWidget::themeClass() const
{
    return KLiteThemeSupports::adjustThemeClassForSurface(staticMetaObject.className(), this);
}

void KWebShareLoadingSkeletonWidget::paintEvent(QPaintEvent *)
{
    paintThemedBackground(this, themeClass());
}
