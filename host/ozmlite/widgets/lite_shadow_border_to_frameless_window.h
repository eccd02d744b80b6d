#pragma once

#include "lite_shadow_border.h"

#include <functional>

// A shadow border that also has its host's background painted. Lengths are in pixels.
class KLiteShadowBorderToFramelessWindow : public KLiteShadowBorder
{
    Q_OBJECT

public:
    // The radius is 0 where corners cannot be round, which takes a compositor.
    using PaintMethod = std::function<void(QPainter *painter, const QRect &rect, int radius)>;

    KLiteShadowBorderToFramelessWindow(QWidget *parent, QWidget *host, bool outlined, int radius,
                                       int shadowBlur);

    // Whether a plain line of that colour goes around the background.
    void setDrawPrimitive(bool draw, const QColor &color);
    void registerHostPaintMethod(PaintMethod method, bool antialiased);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintHost(QWidget *host) const;

    PaintMethod m_paintMethod;
    QColor m_lineColor;
    bool m_antialiased = false;
};
