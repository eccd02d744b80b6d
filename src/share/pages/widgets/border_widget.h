#pragma once

#include <QWidget>

// A panel with the background and border of a theme class.
class KNuvShareBorderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KNuvShareBorderWidget(QWidget *parent);

    void setThemeClass(const QString &themeClass);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_themeClass;
};
