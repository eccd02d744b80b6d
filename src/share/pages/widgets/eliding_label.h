#pragma once

#include <ozmlite/widgets/lite_label.h>

// A label for one line of any length, which takes the room it is given and elides what is left.
class ElidingLabel : public KLiteLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The line as last elided: a long text costs as much to elide as to draw whole.
    struct Elided
    {
        QString text;
        QFont font;
        int width = -1;
        QString shown;
    };
    Elided m_elided;
};
