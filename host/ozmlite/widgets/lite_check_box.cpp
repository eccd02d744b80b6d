/*
 * Lays out and paints the indicator and the text itself, with no help from the application's
 * style. paintEvent() fills a style option with the state, theme class and font and hands it to
 * draw(), which splits the rectangle between drawIcon() and drawText(). sizeHint() adds up the
 * same icon size, spacing and margins, so a change to the layout in one must be made in the other.
 */
#include "lite_check_box.h"

#include "draw_helper.h"
#include "kuiopt.h"
#include "lite_style.h"

#include <QPainter>

KLiteCheckBox::KLiteCheckBox(QWidget *parent, SizeType sizeType)
    : QCheckBox(parent)
    , KLiteThemeSupports(this, "KLiteCheckBox", sizeType)
    , m_spacing(KLiteStyle::dpiScaledInt(6))
{
    // Repaints when the pointer enters or leaves, which the hover state in the option needs.
    setAttribute(Qt::WA_Hover);
    // Otherwise a layout leaves room for the indicator of the application's style.
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
    setIconSize(KLiteStyle::dpiScaledSize(16, 16));
}

// Takes the pixels as they are, while the constructor's default is scaled.
void KLiteCheckBox::setSpacing(int spacing)
{
    m_spacing = spacing;
    updateGeometry();
    update();
}

QSize KLiteCheckBox::sizeHint() const
{
    const QFontMetrics metrics(textFont());
    const QSize content(iconSize().width() + m_spacing + metrics.horizontalAdvance(text()),
                        qMax(iconSize().height(), metrics.height()));
    return content.grownBy(contentsMargins()).expandedTo({0, minimumControlHeight()});
}

void KLiteCheckBox::draw(const StyleOption *option, QPainter *painter)
{
    QRect rest = option->rect - contentsMargins();
    drawIcon(painter, option, kuiopt::cutRectLeft(rest, option->iconSize));
    // Called only to shorten `rest`. With 100 pixels, an icon of 16 and a spacing of 6, the text
    // starts at 22 and has 78 left.
    kuiopt::cutRectLeft(rest, m_spacing);
    drawText(painter, option, rest);
}

void KLiteCheckBox::drawIcon(QPainter *painter, const StyleOption *option, const QRect &rect)
{
    const bool checked = option->state & QStyle::State_On;
    KDrawHelper::drawBackGround(painter, rect,
                                checked ? "KLiteCheckBox_Checked" : "KLiteCheckBox_Box", option);
    if (checked)
        KDrawHelper::loadIcon("check_mark_on_accent", this).paint(painter, rect);
}

void KLiteCheckBox::drawText(QPainter *painter, const StyleOption *option, const QRect &rect)
{
    KDrawHelper::drawText(painter, rect, option->text, Qt::AlignLeft | Qt::AlignVCenter,
                          option->font, option->themeClass, option, Qt::ElideRight);
}

void KLiteCheckBox::paintEvent(QPaintEvent *)
{
    StyleOption option;
    initStyleOption(&option);
    option.themeClass = effectiveThemeClass();
    option.font = textFont();
    QPainter painter(this);
    draw(&option, &painter);
}

bool KLiteCheckBox::hitButton(const QPoint &position) const
{
    return rect().contains(position);
}
