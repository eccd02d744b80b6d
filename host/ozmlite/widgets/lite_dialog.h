#pragma once

#include "lite_theme_supports.h"

#include <QDialog>

#include <optional>

// A frameless dialog with the background of its theme class, and a shadow or, without a
// compositor, a plain border. Esc does not reject it: that would skip closeEvent().
class KLiteDialog : public QDialog, public KLiteThemeSupports
{
    Q_OBJECT

public:
    explicit KLiteDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // What shadow and border take around the content; nothing for an embedded dialog.
    virtual QMargins shadowMargins() const;
    // The part of the frame's rectangle that casts the shadow.
    virtual QRect contentWindowRect(const QRect &rect) const { return rect; }

    // Lets a drag anywhere on the dialog move it.
    bool isAreaDragable() const { return m_areaDragable; }
    void setAreaDragable(bool dragable) { m_areaDragable = dragable; }
    // Where there is a shadow, lets the content reach it instead of leaving room for the border.
    void setShadowOverlappedMode(bool overlapped);

    void setVisible(bool visible) override;

protected:
    // Runs once before the first show, unless it was called earlier. Overrides call it too.
    virtual void init();
    virtual bool isDragArea(const QPoint &position) const;
    // Called when the shadow margins, which are also the contents margins, have changed.
    virtual void frameChanged() {}

    bool hasShadow() const;
    void updateFrame();

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_initialized = false;
    bool m_areaDragable = false;
    bool m_shadowOverlapped = false;
    std::optional<QPoint> m_dragOffset;
};
