#pragma once

#include "lite_widget_container_window.h"

#include <optional>

// A small window above or below an anchor, optionally with an arrow that points at it. It goes to
// the other side when the screen has no room, and hides with its anchor. It never activates: with
// Qt::Popup it takes the input until a click elsewhere closes it, and without flags it is a tip.
class KLitePopupWidget : public KLiteWidgetContainerWindow
{
    Q_OBJECT

public:
    enum PopupDirection { PopupBelow = 1, PopupAbove = 4 };
    enum AnchorAlignment { AlignLeftEdges = 0, AlignCenters = 2 };
    // Whether the click on the anchor that closes the popup also reaches the anchor.
    enum AnchorClickHideMode { HideOnly = 0, HideAndClick = 1 };

    explicit KLitePopupWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    void setPopupDirection(PopupDirection direction);
    void setAnchorClickHideMode(AnchorClickHideMode mode) { m_anchorClickMode = mode; }
    // The popup also hides with this widget, and follows its window.
    void setRelatedWindow(QWidget *widget) { m_related = widget; }

    void setShowArrow(bool show);
    // Drawn pointing up. Without an icon the arrow has the colours of the body.
    void setArrowIcon(const QIcon &icon) { m_arrowIcon = icon; }
    void setArrowSize(const QSize &size);

    // Between the body's edge and the content; the room for shadow and arrow is added.
    void setContentsMargins(int left, int top, int right, int bottom);
    void setContentsMargins(const QMargins &margins);
    QMargins shadowMargins() const override;

    void presetPopupAnchor(QWidget *anchor, AnchorAlignment alignment);
    // Without an anchor, the anchor offset counts from the parent's top left corner.
    void popup(QWidget *anchor);
    void hidePopup() { hide(); }

    void setVisible(bool visible) override;

signals:
    void aboutToShow();
    void aboutToHide();

protected:
    KLitePopupWidget(QWidget *parent, Qt::WindowFlags flags, const QString &defaultClass);

    void prepareContentAnchor() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void watchSurroundings(bool watch);
    void applyMargins();
    void maskWithArrow();
    QPolygonF arrowShape() const;
    void drawArrow(QPainter *painter) const;

    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_related;
    QList<QPointer<QWidget>> m_watched;
    PopupDirection m_direction = PopupBelow;
    PopupDirection m_side = PopupBelow;
    AnchorAlignment m_alignment = AlignLeftEdges;
    AnchorClickHideMode m_anchorClickMode = HideOnly;
    std::optional<QMargins> m_padding;
    bool m_showArrow = false;
    QIcon m_arrowIcon;
    QSize m_arrowSize;
    int m_arrowCenter = 0;
};
