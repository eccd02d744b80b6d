#pragma once

#include <QWidget>

class KLiteButton;
class KLiteLabel;
class KLiteProgressRing;
class QStackedWidget;

// The body of the progress dialog: a ring or the outcome's icon, a line about it, and the buttons
// that go with it. Its texts are translated in the context of the progress page.
class TransferStatusView : public QWidget
{
    Q_OBJECT

public:
    enum State { Running, Succeeded, Failed };

    explicit TransferStatusView(QWidget *parent);

    State state() const;
    // False when that was the state already.
    bool setState(State state);
    void setDownload(bool download);
    void setCancelText(const QString &text);

    KLiteProgressRing *ring() const { return m_ring; }
    KLiteLabel *stateLabel() const { return m_stateLabel; }

signals:
    void cancelClicked();
    void resignClicked();
    void retryClicked();

private:
    QStackedWidget *createStack();
    KLiteButton *createButton(const QString &text, const QString &themeClass,
                              void (TransferStatusView::*clicked)());
    void showState();

    QStackedWidget *m_stack = nullptr;
    KLiteProgressRing *m_ring = nullptr;
    KLiteLabel *m_stateLabel = nullptr;
    KLiteButton *m_cancelButton = nullptr;
    KLiteButton *m_resignButton = nullptr;
    KLiteButton *m_retryButton = nullptr;
    bool m_download = false;
};
