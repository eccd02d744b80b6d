#pragma once

#include "lite_theme_supports.h"

#include <QWidget>

// The value of a progress bar or ring. Its class colours the "track" and the "progress".
class KLiteProgressWidget : public QWidget, public KLiteThemeSupports
{
    Q_OBJECT

public:
    // From 0 to 100 until it is set.
    void setRange(int minimum, int maximum);
    int value() const { return m_value; }
    // Limited to the range.
    void setValue(int value);

protected:
    explicit KLiteProgressWidget(QWidget *parent);

    // From 0 to 1.
    qreal fraction() const;
    QColor trackColor() const;
    QColor progressColor() const;

private:
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
};
