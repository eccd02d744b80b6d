#pragma once

#include <QWidget>

class KLiteLabel;

// Says that the link could not be fetched, with a retry and a close button.
class KNuvShareErrorContentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KNuvShareErrorContentWidget(QWidget *parent);

    // An empty message is hidden.
    void setMessage(const QString &message);

signals:
    void sig_close();
    void sig_retry();

private slots:
    void slot_skinChanged();

private:
    KLiteLabel *m_messageLabel;
};
