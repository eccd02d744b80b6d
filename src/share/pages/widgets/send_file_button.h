#pragma once

#include <ozmlite/widgets/lite_button.h>

// A button whose arrow keeps to the right edge.
class KNuvShareSendFileButton : public KLiteButton
{
    Q_OBJECT

public:
    explicit KNuvShareSendFileButton(QWidget *parent);

protected:
    PartRects getRect(const KStyleOptionLiteButton *option) const override;
};
