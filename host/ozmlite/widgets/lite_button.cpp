/*
 * Implements a themed push button that measures, places and paints its own icon, text and arrow.
 * Size hints and painting both start from initStyleOption(), which resolves the theme class, font
 * and spacing once, and both use partSizes(), so that the space asked for matches what is drawn.
 * For painting, getRect() turns those sizes into rectangles and paintEvent() hands them to the
 * draw methods. In the waiting style an endless animation repaints the button and a spinner takes
 * the icon's place; it runs only while the button is visible.
 */
#include "lite_button.h"

#include "kuiopt.h"
#include "lite_style.h"

#include <QLayout>
#include <QPainter>
#include <QVariantAnimation>

using namespace KDrawHelper;

namespace {

QIcon::Mode iconMode(QStyle::State state)
{
    // The order sets the precedence: disabled beats pressed, and pressed beats hovered. Pressed
    // icons use the Selected mode.
    if (!(state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if (state & QStyle::State_Sunken)
        return QIcon::Selected;
    return state & QStyle::State_MouseOver ? QIcon::Active : QIcon::Normal;
}

// The angle by which the theme's arrow, which points down, is turned.
int arrowAngle(Qt::ArrowType type)
{
    // QPainter turns clockwise for positive angles, so a quarter turn makes the downward arrow
    // point left.
    switch (type) {
    case Qt::LeftArrow:
        return 90;
    case Qt::UpArrow:
        return 180;
    case Qt::RightArrow:
        return 270;
    default:
        return 0;
    }
}

} // namespace

// Absent parts are 0 by 0, and have no gap.
struct KLiteButton::PartSizes
{
    // A default QSize is -1 by -1, which would take a pixel off the totals for each absent part.
    QSize icon{0, 0};
    QSize text{0, 0};
    QSize arrow{0, 0};
    int iconGap = 0;
    int arrowGap = 0;
    bool stacked = false;

    QSize total() const
    {
        // With a 16 by 16 icon, 40 by 14 text, a 16 by 16 arrow and gaps of 4, the total is 80 by
        // 16 side by side and 60 by 34 stacked. The arrow stands beside the label in both cases.
        const QSize label = stacked
            ? QSize(qMax(icon.width(), text.width()), icon.height() + iconGap + text.height())
            : QSize(icon.width() + iconGap + text.width(), qMax(icon.height(), text.height()));
        return {label.width() + arrowGap + arrow.width(), qMax(label.height(), arrow.height())};
    }
};

KLiteButton::KLiteButton(QWidget *parent, SizeType sizeType)
    : QPushButton(parent)
    , KLiteThemeSupports(this, "KLiteButton", sizeType)
    , m_arrowSize(KLiteStyle::dpiScaledSize(16, 16))
{
    setAttribute(Qt::WA_Hover);
    // In a dialog, push buttons are auto-default, and Enter could press this one without it being
    // asked for.
    setAutoDefault(false);
    setFocusPolicy(Qt::TabFocus);
    setIconSize(KLiteStyle::dpiScaledSize(16, 16));
}

void KLiteButton::setContentsMargins(int left, int top, int right, int bottom)
{
    setContentsMargins({left, top, right, bottom});
}

void KLiteButton::setContentsMargins(const QMargins &margins)
{
    // From here on themeChanged() leaves the margins alone.
    m_ownMargins = true;
    QPushButton::setContentsMargins(margins);
}

int KLiteButton::spacing() const
{
    return spacing(effectiveThemeClass());
}

int KLiteButton::spacing(const QString &effectiveClass) const
{
    // A spacing set by the caller is used as it is, even 0, while the theme's is scaled.
    if (m_spacing)
        return *m_spacing;
    return KLiteStyle::dpiScaledInt(getHintFromTheme(effectiveClass, "spacing", 4));
}

void KLiteButton::setSpacing(int spacing)
{
    m_spacing = spacing;
    relayout();
}

void KLiteButton::setAlignment(Qt::Alignment alignment)
{
    // An axis the caller leaves out is centred, so AlignLeft alone becomes left and vertically
    // centred.
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignHCenter;
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    m_alignment = alignment;
    update();
}

void KLiteButton::setIconPosition(IconPosition position)
{
    m_iconPosition = position;
    relayout();
}

void KLiteButton::setArrowType(Qt::ArrowType type)
{
    m_arrowType = type;
    relayout();
}

void KLiteButton::setArrowIcon(const QIcon &icon)
{
    m_arrowIcon = icon;
    relayout();
}

void KLiteButton::setArrowSize(const QSize &size)
{
    m_arrowSize = size;
    relayout();
}

void KLiteButton::setArrowPosition(ArrowPosition position)
{
    m_arrowPosition = position;
    // Changing sides leaves the total size as it was, so a repaint is enough.
    update();
}

void KLiteButton::setRoundFlag(int flag)
{
    m_backgroundArgs.roundFlag = flag;
    update();
}

void KLiteButton::setPainterOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void KLiteButton::setTextAutoElide(bool elide)
{
    m_autoElide = elide;
    // Eliding changes minimumSizeHint(), so the parent layout has to ask again.
    relayout();
}

void KLiteButton::setWaitingStyle(bool waiting)
{
    constexpr int turnDuration = 900;
    m_waiting = waiting;
    // The animation is created on first use, owned by the button and reused afterwards. It must
    // exist before updateSpinner() runs, which starts it without a null check when waiting.
    if (waiting && !m_spinner) {
        m_spinner = new QVariantAnimation(this);
        m_spinner->setStartValue(0);
        m_spinner->setEndValue(360);
        m_spinner->setDuration(turnDuration);
        m_spinner->setLoopCount(-1);
        connect(m_spinner, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    updateSpinner();
    // Waiting reserves room for an icon even on a button that has none, so the size can change.
    relayout();
}

QSize KLiteButton::sizeHint() const
{
    constexpr int standardTextButtonWidth = 72;
    KStyleOptionLiteButton option;
    initStyleOption(&option);
    QSize size = partSizes(option).total().grownBy(option.contentsMargins);
    if (layout())
        size = size.expandedTo(layout()->totalSizeHint());
    // Only buttons with text get the standard width; icon buttons stay as narrow as their content.
    if (sizeType() == StandardSize && !text().isEmpty())
        size.setWidth(qMax(size.width(), KLiteStyle::dpiScaledInt(standardTextButtonWidth)));
    return size.expandedTo({0, minimumControlHeight()});
}

QSize KLiteButton::minimumSizeHint() const
{
    if (!m_autoElide)
        return sizeHint();
    // Text that can be elided may shrink away, so the least width is that of the icon and the
    // margins. The height stays that of the full hint.
    return {iconSize().grownBy(contentsMargins()).width(), sizeHint().height()};
}

void KLiteButton::initStyleOption(KStyleOptionLiteButton *option) const
{
    QPushButton::initStyleOption(option);
    // Finding the class walks the widget's ancestors, and paints and size hints ask often.
    option->themeClass = effectiveThemeClass();
    // The order matters from here: the font depends on the class, and the metrics on the font.
    option->font = textFont(option->themeClass);
    option->fontMetrics = QFontMetrics(option->font);
    option->contentsMargins = contentsMargins();
    option->spacing = spacing(option->themeClass);
}

KLiteButton::PartSizes KLiteButton::partSizes(const KStyleOptionLiteButton &option) const
{
    PartSizes sizes;
    sizes.stacked = m_iconPosition == IconTop;
    if (!option.icon.isNull() || m_waiting)
        sizes.icon = option.iconSize;
    if (!option.text.isEmpty()) {
        // Measuring text is repeated only when the text or font differs from the last call. The
        // check for an empty size forces a measurement while there is no usable result yet.
        if (option.text != m_measuredText || option.font != m_measuredFont
            || m_measuredTextSize.isEmpty()) {
            m_measuredText = option.text;
            m_measuredFont = option.font;
            m_measuredTextSize = {KDrawHelper::textAdvance(option.text, option.font),
                                  option.fontMetrics.height()};
        }
        sizes.text = m_measuredTextSize;
    }
    if (m_arrowType != Qt::NoArrow || !m_arrowIcon.isNull())
        sizes.arrow = m_arrowSize;

    // A gap belongs between two parts that are both there, so a lone icon, text or arrow gets
    // none.
    if (!sizes.icon.isEmpty() && !sizes.text.isEmpty())
        sizes.iconGap = option.spacing;
    if (!sizes.arrow.isEmpty() && !(sizes.icon.isEmpty() && sizes.text.isEmpty()))
        sizes.arrowGap = option.spacing;
    return sizes;
}

KLiteButton::PartRects KLiteButton::getRect(const KStyleOptionLiteButton *option) const
{
    const PartSizes sizes = partSizes(*option);
    const QRect content = option->rect - option->contentsMargins;
    QSize size = sizes.total();
    // Only text can give way. With 100 pixels of room, a 16 pixel icon and arrow, gaps of 4 and 90
    // pixels of text, the total of 130 is cut to 100, which leaves 60 for the text. Without text
    // the parts keep their size, even if they stick out.
    if (!sizes.text.isEmpty())
        size.setWidth(qMin(size.width(), content.width()));
    QRect rest = kuiopt::calcCenterRect(content, size);
    // The block starts out centred, so only the other alignments need a move.
    if (m_alignment & Qt::AlignLeft)
        rest.moveLeft(content.left());
    else if (m_alignment & Qt::AlignRight)
        rest.moveRight(content.right());
    if (m_alignment & Qt::AlignTop)
        rest.moveTop(content.top());
    else if (m_alignment & Qt::AlignBottom)
        rest.moveBottom(content.bottom());

    // Takes a part off one side of the remaining block, and then its gap from that same side.
    const auto cut = [&rest](bool atLeft, const QSize &part, int gap) {
        const QRect piece =
            atLeft ? kuiopt::cutRectLeft(rest, part) : kuiopt::cutRectRight(rest, part);
        rest -= atLeft ? QMargins(gap, 0, 0, 0) : QMargins(0, 0, gap, 0);
        return piece;
    };
    PartRects rects;
    // The arrow is cut first and so lies outermost; an icon on the same side comes next to it,
    // nearer the text.
    if (!sizes.arrow.isEmpty())
        rects.arrow = cut(m_arrowPosition == ArrowLeft, sizes.arrow, sizes.arrowGap);
    if (!sizes.icon.isEmpty() && sizes.stacked) {
        rects.icon =
            kuiopt::calcCenterRect(kuiopt::cutRectTop(rest, sizes.icon.height()), sizes.icon);
        kuiopt::cutRectTop(rest, sizes.iconGap);
    } else if (!sizes.icon.isEmpty()) {
        rects.icon = cut(m_iconPosition == IconLeft, sizes.icon, sizes.iconGap);
    }
    // The text gets whatever is left, limited to the button's own rectangle. If nothing is left
    // the rectangle is invalid, and paintEvent() skips the text.
    if (!sizes.text.isEmpty())
        rects.text = rest & option->rect;
    return rects;
}

void KLiteButton::drawBackground(QPainter *painter, const KStyleOptionLiteButton *option,
                                 const QRect &rect)
{
    drawBackGround(painter, rect, option->themeClass, option, m_backgroundArgs);
}

void KLiteButton::drawIcon(QPainter *painter, const KStyleOptionLiteButton *option,
                           const QRect &rect)
{
    option->icon.paint(painter, rect, Qt::AlignCenter, iconMode(option->state));
}

void KLiteButton::drawText(QPainter *painter, const KStyleOptionLiteButton *option,
                           const QRect &rect)
{
    // Beside an icon the rectangle is already placed and as wide as the text, so left alignment
    // suffices. Under an icon it can be wider than the text, which is therefore centred.
    KDrawHelper::drawText(painter, rect, option->text,
                          m_iconPosition == IconTop ? Qt::AlignHCenter : Qt::AlignLeft,
                          option->font, option->themeClass, option, Qt::ElideRight);
}

void KLiteButton::drawArrow(QPainter *painter, const KStyleOptionLiteButton &option,
                            const QRect &rect)
{
    // A custom arrow icon takes precedence over the theme's arrow and is never turned.
    if (!m_arrowIcon.isNull())
        return m_arrowIcon.paint(painter, rect, Qt::AlignCenter, iconMode(option.state));

    // QRect::center() rounds down to whole pixels: 7 for a 16 pixel part at 0, where the true
    // centre is 8. Turning about 7 would shift the arrow.
    const QPointF center = QRectF(rect).center();
    painter->save();
    painter->translate(center);
    painter->rotate(arrowAngle(m_arrowType));
    painter->translate(-center);
    loadIcon("chevron_down", this).paint(painter, rect, Qt::AlignCenter, iconMode(option.state));
    painter->restore();
}

void KLiteButton::drawSpinner(QPainter *painter, const KStyleOptionLiteButton &option,
                              const QRect &rect)
{
    constexpr int sixteenthsPerDegree = 16;
    constexpr int arcDegrees = 270;
    const qreal width = KLiteStyle::dpiScaled(1.5);
    // The class's own spinner colour comes first, then the palette's accent.
    const QColor color =
        getColorFromTheme(option.themeClass, "spinner", getColorFromTheme(CommonPalette, "accent"));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise, so the negated start makes the
    // spinner turn clockwise: at 90 degrees it is -1440. The inset keeps the stroke, which is
    // centred on the arc, inside the rectangle.
    painter->drawArc(QRectF(rect).adjusted(width, width, -width, -width),
                     -m_spinner->currentValue().toInt() * sixteenthsPerDegree,
                     arcDegrees * sixteenthsPerDegree);
    painter->restore();
}

void KLiteButton::drawFocusRing(QPainter *painter, const KStyleOptionLiteButton &option)
{
    // Works on a copy, so that the radius set for the ring doesn't carry over into the
    // background's arguments.
    KDrawBackGroundExArgs args = m_backgroundArgs;
    args.radius = KLiteStyle::dpiScaled(getHintFromTheme(option.themeClass, Prop_BorderRadius));
    KDrawHelper::drawFocusRing(painter, option.rect, args);
}

void KLiteButton::paintEvent(QPaintEvent *)
{
    KStyleOptionLiteButton option;
    initStyleOption(&option);
    const PartRects rects = getRect(&option);

    QPainter painter(this);
    painter.setOpacity(m_opacity);
    // Later parts paint over earlier ones, so the background comes first and the focus ring last.
    drawBackground(&painter, &option, option.rect);
    if (m_waiting)
        drawSpinner(&painter, option, rects.icon);
    else if (rects.icon.isValid())
        drawIcon(&painter, &option, rects.icon);
    if (rects.text.isValid())
        drawText(&painter, &option, rects.text);
    if (rects.arrow.isValid())
        drawArrow(&painter, option, rects.arrow);
    if (isFocusShown(this))
        drawFocusRing(&painter, option);
}

void KLiteButton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    // Qt updates the visible state before sending show and hide events, so isVisible() in
    // updateSpinner() already gives the new answer.
    updateSpinner();
}

void KLiteButton::hideEvent(QHideEvent *event)
{
    QPushButton::hideEvent(event);
    updateSpinner();
}

bool KLiteButton::hitButton(const QPoint &position) const
{
    // The whole rectangle takes clicks, including the corners outside a rounded background.
    return rect().contains(position);
}

void KLiteButton::themeChanged()
{
    // Calls the base class directly, since the button's own setter would mark the margins as the
    // caller's and block later theme changes.
    if (!m_ownMargins)
        QPushButton::setContentsMargins(getMarginsFromTheme(effectiveThemeClass()));
}

void KLiteButton::updateSpinner()
{
    // Starting an animation that is already running has no effect, so repeated calls don't make
    // the spinner jump.
    if (m_waiting && isVisible())
        m_spinner->start();
    else if (m_spinner)
        m_spinner->stop();
}

void KLiteButton::relayout()
{
    // updateGeometry() makes the parent layout ask for the size hints again. The repaint is
    // requested separately, because the button may keep its size and still look different.
    updateGeometry();
    update();
}
