#pragma once

#include "lite_theme_supports.h"

#include <QScrollBar>

#include <optional>

// A slim scroll bar in the colours of its class: a rounded "handle" on a bare track, with no arrow
// buttons. The handle is dragged, and a press on the track pages towards the press until the handle
// is under it.
class KLiteScrollBar : public QScrollBar, public KLiteThemeSupports
{
    Q_OBJECT

public:
    explicit KLiteScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // In the widget's coordinates; the whole track while there is nothing to scroll.
    QRect handleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    QRect track() const;
    // Along the bar's direction.
    int along(const QPoint &point) const;
    int along(const QRect &rect) const;
    int length(const QRect &rect) const;
    bool hasReachedPress(SliderAction action) const;

    // Where in the handle it was taken; unset while it is not dragged.
    std::optional<int> m_grip;
    // Where the track was pressed, along the bar; unset while it is not.
    std::optional<int> m_pagedTo;
};
