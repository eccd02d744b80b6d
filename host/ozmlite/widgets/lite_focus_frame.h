#pragma once

#include <QFocusFrame>

// The focus ring of a small control that has no room for one inside: drawn just around it, above
// the control in its window, where no parent clips it. It follows the control, and shows while the
// control has the focus that the keyboard gave.
class KLiteFocusFrame : public QFocusFrame
{
    Q_OBJECT

public:
    // The control must have a parent, which the frame belongs to.
    explicit KLiteFocusFrame(QWidget *control);

    // Of the control's own corners, in pixels.
    void setRadius(qreal radius);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius = 0;
};
