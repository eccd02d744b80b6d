#pragma once

#include <ozmlite/widgets/lite_widget.h>

// The content of the tip for users who came to copy a link that does not exist yet.
class KTipContentWidget : public KLiteWidget
{
    Q_OBJECT

public:
    explicit KTipContentWidget(QWidget *parent);

signals:
    void closeClicked();
    void iKnowClicked();
    void startNowClicked();
};
