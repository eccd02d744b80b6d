#include "core/widgets/loading_frame_widget.h"

#include <ozmlite/widgets/lite_style.h>

#include <QPainter>

KLoadingFrameWidget::KLoadingFrameWidget(QWidget *parent)
    : KLiteUiDelayInit<QWidget>(parent)
{
}

void KLoadingFrameWidget::addTopLeftBlock(int top, int left, int width, int height)
{
    m_blocks.append({Anchor::TopLeft, {left, top, 0, 0}, {width, height}});
}

void KLoadingFrameWidget::addTopRightBlock(int top, int right, int width, int height)
{
    m_blocks.append({Anchor::TopRight, {0, top, right, 0}, {width, height}});
}

void KLoadingFrameWidget::addTopStretchBlock(int top, int left, int right, int height)
{
    m_blocks.append({Anchor::TopStretch, {left, top, right, 0}, {0, height}});
}

void KLoadingFrameWidget::addBottomLeftBlock(int bottom, int left, int width, int height)
{
    m_blocks.append({Anchor::BottomLeft, {left, 0, 0, bottom}, {width, height}});
}

void KLoadingFrameWidget::addBottomRightBlock(int bottom, int right, int width, int height)
{
    m_blocks.append({Anchor::BottomRight, {0, 0, right, bottom}, {width, height}});
}

void KLoadingFrameWidget::setBaseMargins(int top, int bottom, int left, int right)
{
    m_baseMargins = {left, top, right, bottom};
}

QRect KLoadingFrameWidget::blockRect(const LoadingBlock &block) const
{
    const auto scaled = &KLiteStyle::dpiScaled;
    const QMargins margins = block.margins - m_baseMargins;
    const bool atRight = block.anchor == Anchor::TopRight || block.anchor == Anchor::BottomRight;
    const bool atBottom = block.anchor == Anchor::BottomLeft || block.anchor == Anchor::BottomRight;

    const qreal left = atRight ? rect().right() - scaled(margins.right() + block.size.width() - 1)
                               : scaled(margins.left());
    const qreal top = atBottom
        ? rect().bottom() - scaled(margins.bottom() + block.size.height() - 1)
        : scaled(margins.top());
    QRect result(QPoint(int(left), int(top)), KLiteStyle::dpiScaledSize(block.size));
    if (block.anchor == Anchor::TopStretch)
        result.setRight(int(rect().right() - scaled(margins.right())));
    result.setSize(result.size().expandedTo({1, 1}));
    return result;
}

void KLoadingFrameWidget::paintEvent(QPaintEvent *)
{
    const qreal radius = KLiteStyle::dpiScaled(qMax(0, m_blockRadius));
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_blockColor);
    painter.setRenderHint(QPainter::Antialiasing, radius > 0);
    for (const LoadingBlock &block : qAsConst(m_blocks))
        painter.drawRoundedRect(blockRect(block), radius, radius);
}
