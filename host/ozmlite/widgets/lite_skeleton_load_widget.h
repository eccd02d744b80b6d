#pragma once

#include <QLinearGradient>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWidget>

// The grey outline of content that is still loading, with a highlight that sweeps across it while
// it is visible. A subclass supplies the shape.
class KLiteSkeletonLoadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KLiteSkeletonLoadWidget(QWidget *parent = nullptr);

    // The pause between two sweeps.
    void setRoundInterval(int milliseconds);
    void startAnimation();
    void stopAnimation();

protected:
    // Runs once, when the widget is first shown. This one asks for the shape.
    virtual void init();
    // Fills m_path.
    virtual void buildShape() = 0;

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    QPainterPath m_path;
    QColor m_baseColor;
    // Transparent at both ends; its colour is the stop at 0.5.
    QLinearGradient m_highlight;

private:
    void moveHighlight(qreal position);

    QVariantAnimation m_sweep;
    bool m_animated = false;
    bool m_initialized = false;
};
