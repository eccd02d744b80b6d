#pragma once

#include "lite_label.h"

#include <QPointer>

class KLiteFocusFrame;

// A label that looks and acts like a link. Tab reaches it, and Space or Return follows it.
class KLiteClickableLabel : public KLiteLabel
{
    Q_OBJECT

public:
    explicit KLiteClickableLabel(QWidget *parent = nullptr);
    explicit KLiteClickableLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void labelClicked();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<KLiteFocusFrame> m_focusFrame;
};
