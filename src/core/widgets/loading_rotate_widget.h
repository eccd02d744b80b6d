#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

// Spins a pixmap about its centre for as long as it is visible.
class KLoadingRotateWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KLoadingRotateWidget(QWidget *parent = nullptr);

    void setPixmap(const QPixmap &pixmap) { m_pixmap = pixmap; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slot_onRotateTimeout();

private:
    int m_angle = 0;
    QTimer m_timer;
    QPixmap m_pixmap;
};
