/*
 * Draws a track with rounded ends and slides a round knob along it when the checked state changes.
 * The toggled signal starts slideKnob(), whose animation writes m_knobPosition and asks for a
 * repaint. paintEvent() places the knob by that position, while the track takes its colour from
 * isChecked() and so changes at once.
 */
#include "lite_switch.h"

#include "draw_helper.h"
#include "lite_style.h"

#include <QPainter>
#include <QStyleOption>

using namespace KDrawHelper;

KLiteSwitch::KLiteSwitch(QWidget *parent, SizeType sizeType)
    : QAbstractButton(parent)
    , KLiteThemeSupports(this, "KLiteSwitch", sizeType)
    , m_length(KLiteStyle::dpiScaledInt(sizeType == SmallSize ? 32 : 40))
{
    constexpr int slideDuration = 140;
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_slide.setDuration(slideDuration);
    m_slide.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &position) {
        m_knobPosition = position.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, &KLiteSwitch::slideKnob);
}

void KLiteSwitch::setFixedSizeLength(int length)
{
    m_length = length;
    // The size policy is fixed, so a layout takes the size from sizeHint() and must be told that
    // it has changed.
    updateGeometry();
}

void KLiteSwitch::setToggleAnimationDuration(int milliseconds)
{
    m_slide.setDuration(milliseconds);
}

QSize KLiteSwitch::sizeHint() const
{
    // A length of 32 gives a height of 18; 40 gives 22.5, rounded to 23.
    constexpr qreal heightPerLength = 9.0 / 16;
    return {m_length, qRound(m_length * heightPerLength)};
}

void KLiteSwitch::slideKnob(bool on)
{
    // A slide that is interrupted goes on from where the knob stands, so quick toggling does not
    // make it jump.
    const qreal from = m_knobPosition;
    const qreal to = on ? 1 : 0;
    m_slide.stop();
    if (!isVisible() || m_slide.duration() == 0) {
        m_knobPosition = to;
        return update();
    }
    m_slide.setKeyValues({{0, from}, {1, to}});
    m_slide.start();
}

void KLiteSwitch::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    const QString themeClass = effectiveThemeClass();
    const qreal radius = height() / 2.0;
    const qreal knobRadius = radius - KLiteStyle::dpiScaled(2);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(
        getBoundPath(rect(), radius),
        getStateColorFromTheme(themeClass, isChecked() ? "track-on" : "track-off", option.state));
    painter.setPen(Qt::NoPen);
    painter.setBrush(getColorFromTheme(themeClass, "knob"));
    // The centre moves by width less height: in a switch of 32 by 18 it runs from 9 to 23.
    painter.drawEllipse(QPointF(radius + m_knobPosition * (width() - height()), radius), knobRadius,
                        knobRadius);
    if (isFocusShown(this))
        drawFocusRing(&painter, rect(), {RoundAll, radius});
}
