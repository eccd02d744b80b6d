#pragma once

#include "lite_theme_supports.h"

#include <QWidget>

// A container that paints the background and border of its theme class.
class KLiteWidget : public QWidget, public KLiteThemeSupports
{
    Q_OBJECT

public:
    explicit KLiteWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // The room around the background that is left for a shadow; none by default.
    virtual QMargins shadowMargins() const { return {}; }

protected:
    KLiteWidget(QWidget *parent, Qt::WindowFlags flags, const QString &defaultClass);

    void paintEvent(QPaintEvent *event) override;
    // Draws the class's shadow into the shadow margins.
    virtual void drawShadow(QPainter *painter);
};
