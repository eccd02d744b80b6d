#pragma once

#include <QPointer>
#include <QTimer>

class KLiteToolTip;
class QWidget;

// Shows a tip above a button once the pointer has rested on it. It belongs to the button.
class CopyFileToButtonEventFilter : public QObject
{
public:
    CopyFileToButtonEventFilter(KLiteToolTip *toolTip, QWidget *button, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTipIfStillHovered();

    QPointer<KLiteToolTip> m_toolTip;
    QWidget *m_button;
    QString m_text;
    QTimer m_delay;
};
