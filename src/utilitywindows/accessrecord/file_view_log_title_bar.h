#pragma once

#include <QWidget>

class KCustomFlatButton;
class QLabel;

// The access-record window's title, with a feedback and a close button.
class FileViewLogTitleBar : public QWidget
{
    Q_OBJECT

public:
    // `inset` is the part of the margins, in pixels, that the window's frame stands for.
    FileViewLogTitleBar(QWidget *window, int inset);

    void applySkin();

signals:
    void feedbackClicked();
    void closeClicked();

private:
    QLabel *m_title;
    KCustomFlatButton *m_feedback;
};
