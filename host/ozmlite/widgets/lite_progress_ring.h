#pragma once

#include "lite_progress_widget.h"

#include <QVariantAnimation>

// A ring that fills with the value or, while waiting, has an arc that goes round. Lengths are in
// pixels.
class KLiteProgressRing : public KLiteProgressWidget
{
    Q_OBJECT

public:
    enum WaitingAnimation { NotWaiting = 0, Rotating = 2 };

    explicit KLiteProgressRing(QWidget *parent = nullptr, WaitingAnimation animation = NotWaiting);

    void setRadius(int radius);
    void setBorderWidth(int width);
    // The percentage in the middle.
    void setTextVisible(bool visible);
    void setWaitingAnimation(WaitingAnimation animation);
    // Lets the waiting arc fade out towards its end.
    void setWaitingTailStyle(bool tail);

    QSize sizeHint() const override { return {2 * m_radius, 2 * m_radius}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateRotation();
    void drawWaitingArc(QPainter *painter, const QRectF &circle) const;

    QVariantAnimation m_rotation;
    WaitingAnimation m_animation;
    int m_radius;
    int m_borderWidth;
    bool m_textVisible = false;
    bool m_tail = false;
};
