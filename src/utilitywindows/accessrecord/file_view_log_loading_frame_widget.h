#pragma once

#include "core/widgets/loading_frame_widget.h"

// The outline of the access-record page, shown while that loads.
class KNuvCloudWidget_FileViewLogLoadingFrameWidget : public KLoadingFrameWidget
{
    Q_OBJECT

public:
    explicit KNuvCloudWidget_FileViewLogLoadingFrameWidget(QWidget *parent);

protected:
    void initBlocks() override;

private slots:
    void slot_skinChanged();
};
