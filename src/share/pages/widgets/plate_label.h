#pragma once

#include <ozmlite/widgets/lite_label.h>

// A label on the background of its theme class.
class PlateLabel : public KLiteLabel
{
    Q_OBJECT

public:
    using KLiteLabel::KLiteLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The badge that says whether collaboration is open.
class KCooperationStatusLabel : public PlateLabel
{
    Q_OBJECT

public:
    using PlateLabel::PlateLabel;
};

// The title of the loading skeleton.
class KWebShareLoadingSkeletonLabel : public PlateLabel
{
    Q_OBJECT

public:
    using PlateLabel::PlateLabel;
};
