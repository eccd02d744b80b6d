#pragma once

#include <ozmlite/widgets/lite_check_box.h>

// A row of a menu: it lights up under the pointer, and shows its icon as a tick while checked.
class KCustomIconCheckBox : public KLiteCheckBox
{
    Q_OBJECT

public:
    explicit KCustomIconCheckBox(QWidget *parent);

protected:
    void draw(const StyleOption *option, QPainter *painter) override;
    void drawIcon(QPainter *painter, const StyleOption *option, const QRect &rect) override;
    void drawText(QPainter *painter, const StyleOption *option, const QRect &rect) override;
    virtual void drawBackground(QPainter *painter, const StyleOption *option, const QRect &rect);
};
