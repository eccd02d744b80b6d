#include "lite_label.h"

#include "draw_helper.h"

#include <QPainter>
#include <QTextLayout>

namespace {

// Breaks the label's text into lines that lie `lineHeight` apart, and returns their total height.
int layOutLines(QTextLayout &layout, const QLabel &label, int width, int lineHeight)
{
    QTextOption option(label.alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(label.wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                        : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFont(label.font());
    layout.setText(label.text().remove('\r').replace('\n', QChar::LineSeparator));

    int height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height + qRound((lineHeight - line.height()) / 2)));
        height += lineHeight;
    }
    layout.endLayout();
    return height;
}

} // namespace

KLiteLabel::KLiteLabel(QWidget *parent)
    : KLiteLabel(QString(), parent)
{
}

KLiteLabel::KLiteLabel(const QString &text, QWidget *parent)
    : KLiteLabel(text, parent, "KLiteLabel")
{
}

KLiteLabel::KLiteLabel(const QString &text, QWidget *parent, const QString &defaultClass)
    : QLabel(parent)
    , KLiteThemeSupports(this, defaultClass)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    KLiteLabel::themeChanged();
}

void KLiteLabel::setFixedLineHeight(int height)
{
    m_lineHeight = height;
    updateGeometry();
    update();
}

QSize KLiteLabel::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    if (m_lineHeight <= 0)
        return hint;
    const int width = qBound(minimumWidth(), hint.width(), maximumWidth());
    return {width, heightForWidth(width)};
}

int KLiteLabel::heightForWidth(int width) const
{
    if (m_lineHeight <= 0)
        return QLabel::heightForWidth(width);

    const QMargins margins = contentsMargins();
    const int textWidth = qMin(width, maximumWidth()) - margins.left() - margins.right();
    QTextLayout layout;
    return margins.top() + layOutLines(layout, *this, textWidth, m_lineHeight) + margins.bottom();
}

void KLiteLabel::paintEvent(QPaintEvent *event)
{
    if (m_lineHeight <= 0)
        return QLabel::paintEvent(event);

    QTextLayout layout;
    const QRect area = contentsRect();
    const QSize textSize(area.width(), layOutLines(layout, *this, area.width(), m_lineHeight));
    QPainter painter(this);
    layout.draw(&painter,
                QStyle::alignedRect(layoutDirection(), alignment(), textSize, area).topLeft());
}

void KLiteLabel::themeChanged()
{
    if (const QFont themed = textFont(); themed != font())
        setFont(themed);

    const QString themeClass = effectiveThemeClass();
    const QColor color = KDrawHelper::getColorFromTheme(themeClass, KDrawHelper::Prop_Text);
    if (!color.isValid())
        return;
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    colors.setColor(QPalette::Disabled, QPalette::WindowText,
                    KDrawHelper::getStateColorFromTheme(themeClass, KDrawHelper::Prop_Text,
                                                        QStyle::State_None));
    setPalette(colors);
}
