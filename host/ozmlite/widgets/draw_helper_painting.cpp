#include "draw_helper.h"

#include "lite_style.h"

#include <desktop/compositor.h>

#include <QLayout>
#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace KDrawHelper {
namespace {

QStyle::State stateOf(const QStyleOption *option)
{
    return option ? option->state : QStyle::State_Enabled;
}

QRectF grown(const QRectF &rect, qreal distance)
{
    return rect.adjusted(-distance, -distance, distance, distance);
}

} // namespace

QPainterPath getBoundPath(const QRectF &rect, qreal radius, int roundFlag)
{
    const qreal diameter = qMin(2 * radius, qMin(rect.width(), rect.height()));
    const struct
    {
        RoundFlag flag;
        QPointF point;
        QPointF arcOffset;
        int startAngle;
    } corners[] = {
        {RoundTopLeft, rect.topLeft(), {0, 0}, 180},
        {RoundTopRight, rect.topRight(), {-diameter, 0}, 90},
        {RoundBottomRight, rect.bottomRight(), {-diameter, -diameter}, 0},
        {RoundBottomLeft, rect.bottomLeft(), {0, -diameter}, 270},
    };

    QPainterPath path(QPointF(rect.left(), rect.center().y()));
    for (const auto &corner : corners) {
        if (diameter > 0 && (roundFlag & corner.flag)) {
            const QRectF arc(corner.point + corner.arcOffset, QSizeF(diameter, diameter));
            path.arcTo(arc, corner.startAngle, -90);
        } else {
            path.lineTo(corner.point);
        }
    }
    path.closeSubpath();
    return path;
}

QRegion getBoundRegion(const QRect &rect, qreal radius)
{
    const int rows = qMin(int(radius), qMin(rect.width(), rect.height()) / 2);
    QRegion region(rect.adjusted(0, rows, 0, -rows));
    for (int row = 0; row < rows; ++row) {
        const qreal fromCenter = rows - row - 0.5;
        const int inset = qRound(rows - std::sqrt(rows * rows - fromCenter * fromCenter));
        region += rect.adjusted(inset, row, -inset, -row);
    }
    return region;
}

void drawBackGround(QPainter *painter, const QRect &rect, const QString &themeClass,
                    const QStyleOption *option, const KDrawBackGroundExArgs &args)
{
    const qreal radius = args.radius >= 0
        ? args.radius
        : KLiteStyle::dpiScaled(getHintFromTheme(themeClass, Prop_BorderRadius));
    const int corners =
        args.roundFlag >= 0 ? args.roundFlag : getHintFromTheme(themeClass, "corners", RoundAll);
    const QColor background = getStateColorFromTheme(themeClass, Prop_Background, stateOf(option));
    const QGradient gradient = getGradientFromTheme(themeClass, Prop_Background);
    const QColor border = getStateColorFromTheme(themeClass, Prop_Border, stateOf(option));
    const int width = KLiteStyle::dpiScaledInt(getHintFromTheme(themeClass, Prop_BorderWidth, 1));
    const bool hasBorder = border.isValid() && width > 0 && !args.skipBorder;

    QBrush fill;
    if (gradient.type() != QGradient::NoGradient)
        fill = QBrush(gradient);
    else if (background.isValid())
        fill = background;

    if (fill.style() == Qt::NoBrush && !hasBorder)
        return;
    // Square corners need no smoothed outline, and plain rectangles fill many times faster.
    const QRect inside = rect - QMargins(width, width, width, width);
    if ((radius <= 0 || !(corners & RoundAll)) && (!hasBorder || inside.isValid())) {
        if (fill.style() != Qt::NoBrush)
            painter->fillRect(rect, fill);
        if (hasBorder) {
            const QRect top(rect.left(), rect.top(), rect.width(), width);
            const QRect side(rect.left(), inside.top(), width, inside.height());
            for (const QRect &band : {top, top.translated(0, rect.height() - width), side,
                                      side.translated(rect.width() - width, 0)}) {
                painter->fillRect(band, border);
            }
        }
        return;
    }

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = getBoundPath(rect, radius, corners);
    if (fill.style() != Qt::NoBrush)
        painter->fillPath(outline, fill);
    if (hasBorder) {
        QPainterPath ring = outline;
        ring.addPath(getBoundPath(grown(rect, -width), radius - width, corners));
        painter->fillPath(ring, border);
    }
    painter->restore();
}

void drawText(QPainter *painter, const QRect &rect, const QString &text, Qt::Alignment alignment,
              const QFont &font, const QString &themeClass, const QStyleOption *option,
              Qt::TextElideMode elide, const QString &property)
{
    const QString plainColor = stateOf(option) & QStyle::State_Enabled ? "text" : "text-disabled";
    const QFontMetrics metrics(font);
    // Where room is short, give up the blank above the capitals rather than the descenders.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= rect.height() < metrics.height() ? Qt::AlignBottom : Qt::AlignVCenter;

    const bool fits = metrics.horizontalAdvance(text) <= rect.width();
    painter->save();
    painter->setFont(font);
    painter->setPen(getStateColorFromTheme(themeClass, property, stateOf(option),
                                           getColorFromTheme(CommonPalette, plainColor)));
    painter->drawText(rect, int(alignment) | Qt::TextSingleLine | Qt::TextDontClip,
                      fits ? text : metrics.elidedText(text, elide, rect.width()));
    painter->restore();
}

QMargins contentsMarginsOfShadow(const QString &themeClass)
{
    if (!desktop::isCompositing())
        return {};
    return QMargins() + KLiteStyle::dpiScaledInt(getHintFromTheme(themeClass, Prop_Shadow_Blur));
}

void drawShadowBorder(QPainter *painter, const QRect &body, const QString &themeClass,
                      int thickness, qreal radius)
{
    const QColor shadow =
        getColorFromTheme(themeClass, Prop_Shadow, getColorFromTheme(CommonPalette, Prop_Shadow));
    // Light from above: the shadow lies a little lower than the body.
    const int drop = thickness / 6;
    const int reach = thickness - drop;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath outside = getBoundPath(body, radius);
    outside.addRect(grown(body, thickness));
    painter->setClipPath(outside, Qt::IntersectClip);
    for (int distance = -drop; distance < reach; ++distance) {
        const qreal closeness = qreal(reach - distance) / (reach + drop);
        QColor color = shadow;
        color.setAlphaF(shadow.alphaF() * closeness * closeness * closeness);
        const qreal offset = distance + 0.5;
        painter->strokePath(getBoundPath(grown(body.translated(0, drop), offset), radius + offset),
                            QPen(color, 1));
    }
    painter->restore();
}

void resetLayout(QLayout *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

} // namespace KDrawHelper
