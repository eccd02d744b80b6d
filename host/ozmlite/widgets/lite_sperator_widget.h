#pragma once

#include "lite_theme_supports.h"

#include <QWidget>

// A horizontal line in the "background" of its class, inset by the class's "margins".
class KLiteSperatorWidget : public QWidget, public KLiteThemeSupports
{
    Q_OBJECT

public:
    explicit KLiteSperatorWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
