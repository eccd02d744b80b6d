#pragma once

#include "lite_theme_supports.h"

#include <QCheckBox>
#include <QStyleOption>

struct KStyleOptionLiteBaseRadioCheckBox : QStyleOptionButton
{
    QString themeClass;
    QFont font;
};

// A check box drawn from its theme class: an indicator of the icon's size, then the text. A click
// anywhere on it counts.
class KLiteCheckBox : public QCheckBox, public KLiteThemeSupports
{
    Q_OBJECT

public:
    explicit KLiteCheckBox(QWidget *parent = nullptr, SizeType sizeType = SmallSize);

    void setSpacing(int spacing);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    using StyleOption = KStyleOptionLiteBaseRadioCheckBox;

    virtual void draw(const StyleOption *option, QPainter *painter);
    virtual void drawIcon(QPainter *painter, const StyleOption *option, const QRect &rect);
    virtual void drawText(QPainter *painter, const StyleOption *option, const QRect &rect);

    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &position) const override;

private:
    int m_spacing;
};
