#pragma once

#include "lite_label.h"

// A label that looks and acts like a link.
class KLiteClickableLabel : public KLiteLabel
{
    Q_OBJECT

public:
    explicit KLiteClickableLabel(QWidget *parent = nullptr);
    explicit KLiteClickableLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void labelClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
