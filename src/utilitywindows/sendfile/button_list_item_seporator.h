#pragma once

#include <ozmlite/widgets/lite_widget.h>

// A line in the "background" of its theme class, inset by its contents margins. It takes all the
// length that it is offered.
class KSendFileWindowButtonListItemSeporator : public KLiteWidget
{
public:
    KSendFileWindowButtonListItemSeporator(Qt::Orientation orientation, int lineWidth,
                                           QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
