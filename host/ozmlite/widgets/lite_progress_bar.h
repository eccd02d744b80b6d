/*
 * Declares a bar that adds only its size and painting; value and colours are inherited.
 */
#pragma once

#include "lite_progress_widget.h"

// A thin horizontal bar.
class KLiteProgressBar : public KLiteProgressWidget
{
    Q_OBJECT

public:
    explicit KLiteProgressBar(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
