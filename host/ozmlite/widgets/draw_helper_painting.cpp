#include "draw_helper.h"

#include "draw_helper_memo.h"
#include "lite_style.h"

#include <desktop/compositor.h>

#include <QLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>
#include <QTextLayout>

#include <cmath>
#include <memory>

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

// Shaping is the dearest part of drawing text, and windows draw the same few texts at every paint,
// so each text is measured, and laid out for each direction, once for each font. Only the GUI
// thread paints widgets; another thread goes without.
struct ShapeKey
{
    QString text;
    QFont font;
    int dpi = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // Or only measured.
    bool isLaidOut = false;

    bool operator==(const ShapeKey &other) const
    {
        return dpi == other.dpi && direction == other.direction && isLaidOut == other.isLaidOut
            && text == other.text && font == other.font;
    }
};

uint qHash(const ShapeKey &key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ (::qHash(key.font, seed) * 31u) ^ (uint(key.dpi) << 8)
        ^ (uint(key.direction) << 2) ^ uint(key.isLaidOut);
}

struct ShapedText
{
    int advance = 0;
    std::shared_ptr<QTextLayout> layout;
};

// As near as can be told from outside: a font's own data, and for a layout, its engine, its line
// and some tens of bytes for each character's glyphs and attributes.
qint64 bytesOf(const ShapeKey &key)
{
    constexpr qint64 fontBytes = 256;
    constexpr qint64 layoutBytes = 1024;
    constexpr qint64 laidOutCharacterBytes = 96;
    const qint64 shape = key.isLaidOut ? layoutBytes + laidOutCharacterBytes * key.text.size() : 0;
    return memo::bytesOf(key.text) + fontBytes + key.font.family().size() * 2 + shape;
}

template<typename Make>
ShapedText shapedText(const ShapeKey &key, const Make &make)
{
    constexpr qint64 byteLimit = 2 * 1024 * 1024;
    // Never freed: fonts may not outlive the application's font database.
    static auto *const kept = new memo::KeptValues<ShapeKey, ShapedText>(byteLimit);
    if (const ShapedText *known = kept->find(key))
        return *known;
    const ShapedText made = make();
    if (ShapedText *slot = kept->add(key, bytesOf(key)))
        *slot = made;
    return made;
}

using memo::isGuiThread;

// What QPainter::drawText does with one line that it need not clip, but with the line laid out
// beforehand. Texts that it would break into lines or variants are left to it.
bool drawShapedLine(QPainter *painter, const QRectF &rect, const QString &text, int flags)
{
    const auto breaksLines = [](QChar character) {
        return character == QChar::LineSeparator || character == QChar::ParagraphSeparator
            || character == QChar(ushort(0x9c));
    };
    if (!isGuiThread() || std::any_of(text.begin(), text.end(), breaksLines))
        return false;
    if (text.isEmpty() || painter->pen().style() == Qt::NoPen)
        return true;

    const QFont font = painter->font();
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    const ShapeKey key{text, font, dpi, painter->layoutDirection(), true};
    const ShapedText shaped = shapedText(key, [&] {
        QString line = text;
        for (QChar &character : line) {
            if (character == '\r' || character == '\n' || character == '\t')
                character = ' ';
        }
        auto layout = std::make_shared<QTextLayout>(line, font);
        QTextOption option;
        option.setTextDirection(painter->layoutDirection());
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine first = layout->createLine();
        first.setLineWidth(0x01000000);
        first.setPosition({});
        layout->endLayout();
        return ShapedText{0, layout};
    });

    const QTextLine line = shaped.layout->lineAt(0);
    const Qt::Alignment alignment =
        QStyle::visualAlignment(painter->layoutDirection(), Qt::Alignment(flags));
    const qreal height = line.ascent() + line.descent();
    const qreal advance = line.horizontalAdvance();
    QPointF position = rect.topLeft();
    if (alignment & Qt::AlignBottom)
        position.ry() += rect.height() - height;
    else if (alignment & Qt::AlignVCenter)
        position.ry() += (rect.height() - height) / 2;
    if (alignment & Qt::AlignRight)
        position.rx() += rect.width() - advance;
    else if (alignment & Qt::AlignHCenter)
        position.rx() += (rect.width() - advance) / 2;
    line.draw(painter, position);
    return true;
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

namespace {

// The rows of a rounded outline that are cut through only its straight sides at `cut`: from its
// top down to the cut, or from the cut down to its bottom.
QPainterPath roundedRows(const QRectF &rect, qreal diameter, int corners, qreal cut, bool top)
{
    const QSizeF arc(diameter, diameter);
    const auto corner = [&](QPainterPath &path, RoundFlag flag, QPointF point, QPointF arcOffset,
                            int startAngle) {
        if (diameter > 0 && (corners & flag))
            path.arcTo(QRectF(point + arcOffset, arc), startAngle, -90);
        else
            path.lineTo(point);
    };
    QPainterPath path;
    if (top) {
        path.moveTo(rect.left(), cut);
        corner(path, RoundTopLeft, rect.topLeft(), {0, 0}, 180);
        corner(path, RoundTopRight, rect.topRight(), {-diameter, 0}, 90);
        path.lineTo(rect.right(), cut);
    } else {
        path.moveTo(rect.right(), cut);
        corner(path, RoundBottomRight, rect.bottomRight(), {-diameter, -diameter}, 0);
        corner(path, RoundBottomLeft, rect.bottomLeft(), {0, -diameter}, 270);
        path.lineTo(rect.left(), cut);
    }
    path.closeSubpath();
    return path;
}

qreal diameterOf(const QRectF &rect, qreal radius)
{
    return qMin(2 * radius, qMin(rect.width(), rect.height()));
}

// The smoothed rows at the top and at the bottom of one rounded outline or ring in one colour.
struct CornerRowsKey
{
    QSize size;
    qreal radius;
    int corners;
    int ringWidth;
    QRgb color;

    bool operator==(const CornerRowsKey &other) const
    {
        return size == other.size && radius == other.radius && corners == other.corners
            && ringWidth == other.ringWidth && color == other.color;
    }
};

uint qHash(const CornerRowsKey &key, uint seed = 0)
{
    return ::qHash(key.size.width(), seed) ^ (::qHash(key.size.height(), seed) * 3u)
        ^ (::qHash(key.radius, seed) * 7u) ^ (uint(key.corners) << 24) ^ (uint(key.ringWidth) << 16)
        ^ ::qHash(key.color, seed);
}

struct CornerRows
{
    QImage top;
    QImage bottom;
};

// Smoothing the rows of the corners is the dearest part of a rounded background, and a window
// paints the same few sizes again and again. Onto a transparent image, the raster engine leaves
// each pixel as the colour times its coverage, and drawing that image blends it exactly as filling
// the path blends the colour: so the rows are drawn once and copied afterwards. That holds only
// for raster painting without opacity, scaling or a fractional offset; others fill the paths.
bool mayCopyCornerRows(const QPainter *painter, const QBrush &brush)
{
    if (!isGuiThread() || brush.style() != Qt::SolidPattern || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || !painter->paintEngine() || painter->paintEngine()->type() != QPaintEngine::Raster)
        return false;
    const QTransform transform = painter->deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == qRound(transform.dx())
        && transform.dy() == qRound(transform.dy());
}

// The rows of `rect` as the paths fill them, made by `paths` when they are not kept yet. Their size
// grows with the outline's width, so what is kept is bounded in bytes.
template<typename Paths>
std::shared_ptr<const CornerRows> cornerRows(const CornerRowsKey &key, const QRect &rect, int cut,
                                             const Paths &paths)
{
    constexpr qint64 byteLimit = 8 * 1024 * 1024;
    static memo::KeptValues<CornerRowsKey, std::shared_ptr<const CornerRows>> kept(byteLimit);
    if (const auto *known = kept.find(key))
        return *known;
    const auto [top, bottom] = paths();
    const auto draw = [&](const QPainterPath &path, int fromRow) {
        QImage image(rect.width(), cut, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-rect.left(), -fromRow);
        painter.fillPath(path, QColor::fromRgba(key.color));
        return image;
    };
    auto rows = std::make_shared<const CornerRows>(
        CornerRows{draw(top, rect.top()), draw(bottom, rect.bottom() + 1 - cut)});
    if (auto *slot = kept.add(key, rows->top.sizeInBytes() + rows->bottom.sizeInBytes()))
        *slot = rows;
    return rows;
}

// As filling the rounded outline, or the ring between it and one `ringWidth` inside, with smoothed
// edges. Only the rows of the corners need smoothing; those between are plain rectangles, which
// fill many times faster. False when the outline is too small to have such rows.
bool fillRoundedRows(QPainter *painter, const QRect &rect, qreal radius, int corners, int ringWidth,
                     const QBrush &brush)
{
    // The parts meet at rows of the device's pixels only where the painter neither scales nor
    // moves by a fraction. Elsewhere, as on a screen that Qt scales by 1.25, a part's edge ends
    // within a pixel: the smoothed edges of the outline and of the ring's inside, which lie on
    // each other there, add up to a line across, and the plain rows round away from the smoothed.
    const QTransform transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != qRound(transform.dx())
        || transform.dy() != qRound(transform.dy()))
        return false;
    const QRectF outer(rect);
    const qreal diameter = diameterOf(outer, radius);
    const int cut = qMax(int(std::ceil(diameter / 2)), ringWidth);
    if (2 * cut > rect.height())
        return false;

    const QRectF inner = grown(outer, -ringWidth);
    if (ringWidth > 0 && !inner.isValid())
        return false;
    const int middle = rect.height() - 2 * cut;
    if (ringWidth <= 0) {
        painter->fillRect(QRect(rect.left(), rect.top() + cut, rect.width(), middle), brush);
    } else {
        const QRect side(rect.left(), rect.top() + cut, ringWidth, middle);
        painter->fillRect(side, brush);
        painter->fillRect(side.translated(rect.width() - ringWidth, 0), brush);
    }

    // Square corners leave plain rows too.
    if (diameter <= 0 || !(corners & RoundAll)) {
        const QRect rows(rect.left(), rect.top(), rect.width(), cut);
        painter->fillRect(rows, brush);
        painter->fillRect(rows.translated(0, rect.height() - cut), brush);
        return true;
    }
    const auto paths = [&] {
        QPainterPath top = roundedRows(outer, diameter, corners, rect.top() + cut, true);
        QPainterPath bottom = roundedRows(outer, diameter, corners, rect.bottom() + 1 - cut, false);
        if (ringWidth > 0 && cut > ringWidth) {
            const qreal innerDiameter = diameterOf(inner, radius - ringWidth);
            top.addPath(roundedRows(inner, innerDiameter, corners, rect.top() + cut, true));
            bottom.addPath(
                roundedRows(inner, innerDiameter, corners, rect.bottom() + 1 - cut, false));
        }
        return std::pair(top, bottom);
    };
    if (mayCopyCornerRows(painter, brush)) {
        const CornerRowsKey key{rect.size(), radius, corners, ringWidth, brush.color().rgba()};
        const std::shared_ptr<const CornerRows> rows = cornerRows(key, rect, cut, paths);
        painter->drawImage(rect.topLeft(), rows->top);
        painter->drawImage(QPoint(rect.left(), rect.bottom() + 1 - cut), rows->bottom);
        return true;
    }
    const auto [top, bottom] = paths();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(top, brush);
    painter->fillPath(bottom, brush);
    painter->restore();
    return true;
}

} // namespace

int textAdvance(const QString &text, const QFont &font)
{
    const auto measure = [&] { return QFontMetrics(font).horizontalAdvance(text); };
    if (!isGuiThread())
        return measure();
    return shapedText({text, font}, [&] { return ShapedText{measure(), {}}; }).advance;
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
    if (fill.style() != Qt::NoBrush && !fillRoundedRows(painter, rect, radius, corners, 0, fill)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(getBoundPath(rect, radius, corners), fill);
        painter->restore();
    }
    if (hasBorder && !fillRoundedRows(painter, rect, radius, corners, width, border)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath ring = getBoundPath(rect, radius, corners);
        ring.addPath(getBoundPath(grown(rect, -width), radius - width, corners));
        painter->fillPath(ring, border);
        painter->restore();
    }
}

bool isBackGroundOpaque(const QString &themeClass)
{
    const QColor background = getStateColorFromTheme(themeClass, Prop_Background, stateOf(nullptr));
    return background.isValid() && background.alpha() == 255
        && getHintFromTheme(themeClass, Prop_BorderRadius) == 0
        && getGradientFromTheme(themeClass, Prop_Background).type() == QGradient::NoGradient;
}

bool isFocusShown(const QWidget *widget)
{
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void drawFocusRing(QPainter *painter, const QRect &rect, const KDrawBackGroundExArgs &args)
{
    drawBackGround(painter, rect, "KLiteFocusRing", nullptr, args);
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

    const bool fits = textAdvance(text, font) <= rect.width();
    const QString shown = fits ? text : metrics.elidedText(text, elide, rect.width());
    const int flags = int(alignment) | Qt::TextSingleLine | Qt::TextDontClip;
    painter->save();
    painter->setFont(font);
    painter->setPen(getStateColorFromTheme(themeClass, property, stateOf(option),
                                           getColorFromTheme(CommonPalette, plainColor)));
    if (!drawShapedLine(painter, rect, shown, flags))
        painter->drawText(rect, flags, shown);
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
