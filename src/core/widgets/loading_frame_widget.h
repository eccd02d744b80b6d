#pragma once

#include <ozmlite/widgets/lite_ui_delay_init.h>

#include <QVector>
#include <QWidget>

// A skeleton of plain blocks that stands in for content while it loads. Lengths are not scaled.
class KLoadingFrameWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit KLoadingFrameWidget(QWidget *parent = nullptr);

    void addTopLeftBlock(int top, int left, int width, int height);
    void addTopRightBlock(int top, int right, int width, int height);
    void addTopStretchBlock(int top, int left, int right, int height);
    void addBottomLeftBlock(int bottom, int left, int width, int height);
    void addBottomRightBlock(int bottom, int right, int width, int height);

    // What is subtracted from every block's margin of the same side.
    void setBaseMargins(int top, int bottom, int left, int right);
    void setBlockColor(const QColor &color) { m_blockColor = color; }
    void setBlockRadius(int radius) { m_blockRadius = radius; }

protected:
    // Adds the blocks; called once, at the first show.
    virtual void initBlocks() = 0;

    void initUi() override { initBlocks(); }
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Anchor { TopLeft, TopRight, TopStretch, BottomLeft, BottomRight };

    struct LoadingBlock
    {
        Anchor anchor;
        QMargins margins;
        QSize size;
    };

    QRect blockRect(const LoadingBlock &block) const;

    int m_blockRadius = 0;
    QColor m_blockColor;
    QMargins m_baseMargins;
    QVector<LoadingBlock> m_blocks;
};
