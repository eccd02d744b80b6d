#pragma once

#include <QWidget>

class KCustomFlatButton;
class QLabel;

// Says that the access-record page could not be loaded, and offers to try again.
class FileViewLogErrorPage : public QWidget
{
    Q_OBJECT

public:
    // The margin, in pixels, balances the title bar so that the content is centred in the window.
    FileViewLogErrorPage(QWidget *parent, int bottomMargin);

    void applySkin();

signals:
    void reloadClicked();

private:
    QLabel *m_text;
    KCustomFlatButton *m_reload;
};
