/*
 * Paints a button from colours kept per state and handles its own focus ring and Enter key. The
 * setters store colours, radius and border, then ask for a repaint. paintEvent picks the state and
 * its colours, takes the rectangles from layoutRects, and draws background, border, text and icon
 * in that order. layoutRects centres an area of sizeHint's size and divides it, so a change to the
 * spacing or margins in one must be matched in the other.
 */
#include "core/widgets/custom_flat_button.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/kuiopt.h>
#include <ozmlite/widgets/lite_focus_frame.h>
#include <ozmlite/widgets/lite_style.h>

#include <QKeyEvent>
#include <QPainter>

KCustomFlatButton::KCustomFlatButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_borderWidth(KLiteStyle::dpiScaledInt(1))
    , m_spacing(KLiteStyle::dpiScaledInt(6))
{
    // Makes Qt repaint the button when the pointer enters or leaves; otherwise the hover colours
    // would wait for some other repaint.
    setAttribute(Qt::WA_Hover);
}

void KCustomFlatButton::setTextColors(const QColor &normal, const QColor &hover,
                                      const QColor &pressed, const QColor &disabled)
{
    setColors(&ButtonStateColors::text, {normal, hover, pressed, disabled});
}

void KCustomFlatButton::setBorderColors(const QColor &normal, const QColor &hover,
                                        const QColor &pressed, const QColor &disabled)
{
    setColors(&ButtonStateColors::border, {normal, hover, pressed, disabled});
}

void KCustomFlatButton::setBackgroundColors(const QColor &normal, const QColor &hover,
                                            const QColor &pressed, const QColor &disabled)
{
    setColors(&ButtonStateColors::background, {normal, hover, pressed, disabled});
}

// `role` selects which colour of a state is written. A list index is cast to State, so the setters
// must pass their colours in the order of that enum. An invalid colour leaves the earlier one in
// place, which lets a caller change just some states.
void KCustomFlatButton::setColors(QColor ButtonStateColors::*role,
                                  const QList<QColor> &colorsByState)
{
    for (int state = 0; state < colorsByState.size(); ++state) {
        if (colorsByState[state].isValid())
            m_stateColors[State(state)].*role = colorsByState[state];
    }
    update();
}

void KCustomFlatButton::setRadius(int radius)
{
    m_radius = radius;
    // The ring does not exist before the first focus; until then the radius waits in m_radius for
    // focusInEvent.
    if (m_focusFrame)
        m_focusFrame->setRadius(radius);
    update();
}

void KCustomFlatButton::setBorderWidth(int width)
{
    m_borderWidth = width;
    // A width below 1 turns the border off, and a later positive width brings it back as a rounded
    // frame. A bottom line stays one while the width is positive, but not after passing through 0.
    if (width < 1)
        m_borderMode = BorderMode::None;
    else if (m_borderMode == BorderMode::None)
        m_borderMode = BorderMode::RoundedFrame;
    update();
}

QSize KCustomFlatButton::sizeHint() const
{
    // A button without an icon has no room for one.
    QSize content = icon().isNull() ? QSize(0, 0) : iconSize();
    if (!text().isEmpty()) {
        const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
        // The gap counts only between an icon and a text. An icon of 16 by 16, a text of 40 by 14
        // and a spacing of 6 give 62 by 16, before the margins are added.
        const int gap = textSize.width() != 0 && !icon().isNull() ? m_spacing : 0;
        content = {content.width() + gap + textSize.width(),
                   qMax(content.height(), textSize.height())};
    }
    return content.grownBy(contentsMargins());
}

KCustomFlatButton::State KCustomFlatButton::currentState() const
{
    // The order sets the precedence: a disabled button never looks pressed, and a pressed one does
    // not look hovered.
    if (!isEnabled())
        return State::Disabled;
    if (isDown())
        return State::Pressed;
    return underMouse() ? State::Hover : State::Normal;
}

KCustomFlatButton::Rects KCustomFlatButton::layoutRects() const
{
    QRect rest = kuiopt::calcCenterRect(rect(), sizeHint());
    // Without a text the whole centred area belongs to the icon, and the null text rectangle tells
    // paintEvent to draw none.
    if (text().isEmpty())
        return {rest, {}};

    QRect iconRect;
    if (!icon().isNull() && !iconSize().isNull()) {
        rest -= contentsMargins();
        // Each cut takes a strip off `rest`: first the icon, then the spacing, and what remains is
        // for the text.
        iconRect = kuiopt::cutRectLeft(rest, iconSize());
        kuiopt::cutRectLeft(rest, m_spacing);
    }
    // Giving up one pixel at the bottom lifts the vertically centred text slightly.
    kuiopt::cutRectBottom(rest, 1);
    return {iconRect, rest};
}

void KCustomFlatButton::focusInEvent(QFocusEvent *event)
{
    // Only now is the button sure to have a parent, which the ring needs.
    if (!m_focusFrame) {
        m_focusFrame = new KLiteFocusFrame(this);
        m_focusFrame->setRadius(m_radius);
    }
    QAbstractButton::focusInEvent(event);
}

void KCustomFlatButton::keyPressEvent(QKeyEvent *event)
{
    // An ignored Enter travels on to the parent, where a dialog can press its default button.
    // Repeats from a held key are swallowed, so one long press clicks once. Other keys, such as
    // Space, keep Qt's handling.
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only a button that shows its ring is the user's choice: one that took the focus as its window
    // opened is not, and Enter goes past it.
    if (isReturn && !KDrawHelper::isFocusShown(this))
        event->ignore();
    else if (isReturn && !event->isAutoRepeat())
        click();
    else if (!isReturn)
        QAbstractButton::keyPressEvent(event);
}

void KCustomFlatButton::paintEvent(QPaintEvent *)
{
    // QIcon has no modes for hover and pressed, so Active and Selected stand for them; an icon
    // must carry its images under those modes.
    static const QMap<State, QIcon::Mode> iconModes{{State::Normal, QIcon::Normal},
                                                    {State::Hover, QIcon::Active},
                                                    {State::Pressed, QIcon::Selected},
                                                    {State::Disabled, QIcon::Disabled}};
    const State state = currentState();
    // Normal replaces only a state that has no entry at all. Once a setter has given a state one
    // colour, its other colours may be invalid: background and border are then not drawn, while
    // drawText finds its own substitute.
    const ButtonStateColors colors = m_stateColors.value(state, m_stateColors.value(State::Normal));
    const Rects rects = layoutRects();

    QPainter painter(this);
    if (colors.background.isValid()) {
        // Square corners need no smoothing, which could blur their straight edges.
        painter.setRenderHint(QPainter::Antialiasing, m_radius != 0);
        painter.fillPath(KDrawHelper::getBoundPath(rect(), m_radius), colors.background);
    }
    if (colors.border.isValid())
        drawBorder(painter, colors.border);
    if (!rects.text.isNull())
        drawText(painter, rects.text, colors.text);
    if (!rects.icon.isNull())
        icon().paint(&painter, rects.icon, Qt::AlignCenter, iconModes[state]);
}

void KCustomFlatButton::drawBorder(QPainter &painter, const QColor &color) const
{
    if (m_borderMode == BorderMode::BottomLine) {
        const int pixel = KLiteStyle::dpiScaledInt(1);
        QRect line = rect().adjusted(m_borderWidth + pixel, 0, -m_borderWidth - pixel, 0);
        // QRect's bottom row is part of the rectangle, hence the added pixel: unscaled, a width of
        // 2 puts the top one row above the bottom, which makes two rows.
        line.setTop(line.bottom() - m_borderWidth + pixel);
        painter.fillRect(line, color);
    } else if (m_borderMode == BorderMode::RoundedFrame) {
        QPainterPath ring = KDrawHelper::getBoundPath(rect(), m_radius);
        // Two nested outlines in one path leave the inside empty under QPainterPath's default
        // odd-even rule, so the fill paints only the band between them.
        ring.addPath(KDrawHelper::getBoundPath(rect() - (QMargins() + m_borderWidth), m_radius));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ring, color);
    }
}

void KCustomFlatButton::drawText(QPainter &painter, const QRect &rect, QColor color) const
{
    // The colour falls back from the state's own to Normal's, and below to white.
    if (!color.isValid())
        color = m_stateColors.value(State::Normal).text;
    // The family is looked up once per process, not at every repaint.
    static const QString family = KDrawHelper::getSystemMatchFont("Microsoft YaHei UI");
    QFont textFont = font();
    textFont.setFamily(family);

    painter.setFont(textFont);
    painter.setPen(color.isValid() ? color : QColor(Qt::white));
    // Beside an icon the text keeps to the right edge, so spare width falls between the two; alone
    // it is centred.
    painter.drawText(rect, (icon().isNull() ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter,
                     text());
}
