#include "utilitywindows/accessrecord/file_view_log_loading_frame_widget.h"

#include "core/skin.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_style.h>

namespace {

using Frame = KLoadingFrameWidget;

struct Block
{
    void (Frame::*add)(int, int, int, int);
    int lengths[4];
};

constexpr Block blocks[] = {
    {&Frame::addTopLeftBlock, {66, 24, 38, 38}},
    {&Frame::addTopRightBlock, {66, 24, 38, 38}},
    {&Frame::addTopLeftBlock, {68, 70, 165, 14}},
    {&Frame::addTopLeftBlock, {88, 70, 247, 14}},
    {&Frame::addTopStretchBlock, {124, 24, 24, 1}},
    {&Frame::addTopStretchBlock, {137, 24, 24, 28}},
    {&Frame::addTopLeftBlock, {173, 24, 293, 14}},
    {&Frame::addTopLeftBlock, {203, 24, 101, 14}},
    {&Frame::addTopStretchBlock, {225, 24, 24, 40}},
    {&Frame::addTopStretchBlock, {273, 24, 24, 40}},
    {&Frame::addTopStretchBlock, {321, 24, 24, 40}},
    {&Frame::addBottomLeftBlock, {18, 24, 200, 28}},
    {&Frame::addBottomRightBlock, {18, 24, 80, 28}},
};

} // namespace

KNuvCloudWidget_FileViewLogLoadingFrameWidget::KNuvCloudWidget_FileViewLogLoadingFrameWidget(
    QWidget *parent)
    : KLoadingFrameWidget(parent)
{
    connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, this,
            &KNuvCloudWidget_FileViewLogLoadingFrameWidget::slot_skinChanged);
}

void KNuvCloudWidget_FileViewLogLoadingFrameWidget::initBlocks()
{
    constexpr auto scaled = KLiteStyle::dpiScaledInt;
    setBaseMargins(scaled(55), scaled(5), scaled(2), scaled(4));
    for (const auto &[add, lengths] : blocks)
        (this->*add)(scaled(lengths[0]), scaled(lengths[1]), scaled(lengths[2]),
                     scaled(lengths[3]));
    slot_skinChanged();
}

void KNuvCloudWidget_FileViewLogLoadingFrameWidget::slot_skinChanged()
{
    const QString themeClass = metaObject()->className();
    setBlockColor(
        KDrawHelper::getColorFromTheme(themeClass, "skeleton", QColor(198, 206, 214, 51)));
    setBlockRadius(
        KLiteStyle::dpiScaledInt(KDrawHelper::getHintFromTheme(themeClass, "skeleton-radius", 2)));
    update();
}
