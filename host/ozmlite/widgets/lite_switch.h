#pragma once

#include "lite_theme_supports.h"

#include <QAbstractButton>
#include <QVariantAnimation>

// An on/off switch whose knob slides. Its class colours "track-on", "track-off" and "knob".
class KLiteSwitch : public QAbstractButton, public KLiteThemeSupports
{
    Q_OBJECT

public:
    explicit KLiteSwitch(QWidget *parent = nullptr, SizeType sizeType = SmallSize);

    // The track's length in pixels; its height follows.
    void setFixedSizeLength(int length);
    void setToggleAnimationDuration(int milliseconds);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void slideKnob(bool on);

    QVariantAnimation m_slide;
    // From 0, off, to 1.
    qreal m_knobPosition = 0;
    int m_length;
};
