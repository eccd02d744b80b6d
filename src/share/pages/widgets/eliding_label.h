#pragma once

#include <ozmlite/widgets/lite_label.h>

// A label for one line of any length, which takes the room it is given and elides what is left.
class ElidingLabel : public KLiteLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
