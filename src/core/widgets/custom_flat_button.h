#pragma once

#include <QAbstractButton>
#include <QMap>
#include <QPointer>

class KLiteFocusFrame;

// A flat button whose colours are set for each state instead of coming from the theme. Space or
// Return clicks it, and a ring around it shows the focus that the keyboard gives it.
class KCustomFlatButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit KCustomFlatButton(QWidget *parent = nullptr);

    // An invalid colour leaves that state as it is. A state that was given no colour at all is
    // drawn like the normal one.
    void setTextColors(const QColor &normal, const QColor &hover, const QColor &pressed,
                       const QColor &disabled);
    void setBorderColors(const QColor &normal, const QColor &hover, const QColor &pressed,
                         const QColor &disabled);
    void setBackgroundColors(const QColor &normal, const QColor &hover, const QColor &pressed,
                             const QColor &disabled);
    void setRadius(int radius);
    // A width below 1 removes the border.
    void setBorderWidth(int width);

    QSize sizeHint() const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class State { Normal, Hover, Pressed, Disabled };
    enum class BorderMode { None, BottomLine, RoundedFrame };

    struct ButtonStateColors
    {
        QColor text;
        QColor border;
        QColor background;
    };
    struct Rects
    {
        QRect icon;
        QRect text;
    };

    void setColors(QColor ButtonStateColors::*role, const QList<QColor> &colorsByState);
    State currentState() const;
    Rects layoutRects() const;
    void drawBorder(QPainter &painter, const QColor &color) const;
    void drawText(QPainter &painter, const QRect &rect, QColor color) const;

    int m_borderWidth;
    int m_radius = 0;
    int m_spacing;
    BorderMode m_borderMode = BorderMode::RoundedFrame;
    QMap<State, ButtonStateColors> m_stateColors{{State::Normal, {}}};
    QPointer<KLiteFocusFrame> m_focusFrame;
};
