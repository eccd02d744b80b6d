#pragma once

#include "lite_widget.h"

#include <QIcon>
#include <QPointer>

class KLiteIconWidget;
class KLiteLabel;
class QHBoxLayout;

// The base of toasts and popups: a small frameless window, placed relative to an anchor, that
// holds either a content widget or its default content, an icon and a plain text.
class KLiteWidgetContainerWindow : public KLiteWidget
{
    Q_OBJECT

public:
    QString defaultText() const;
    void setDefaultText(const QString &text);
    QIcon defaultIcon() const;
    void setDefaultIcon(const QIcon &icon);
    void setDefaultIconSize(const QSize &size);
    KLiteIconWidget *defaultIconWidget() const { return m_iconWidget; }
    void setSpacing(int spacing);
    // Fits the default content to its text, which wraps when it is long.
    void adjustDefaultContentSize();

    QWidget *contentWidget() const { return m_content; }
    void setContentWidget(QWidget *content);

    // The room around the body for its shadow, which the contents margins must include. Until
    // they are set, those are this room plus the class's "margins".
    int shadowThickness() const { return m_shadowThickness; }
    void setShadowThickness(int thickness);
    QMargins shadowMargins() const override;
    void setContentsMargins(int left, int top, int right, int bottom);
    void setContentsMargins(const QMargins &margins);

    QPoint anchorOffset() const { return m_anchorOffset; }
    void setAnchorOffset(const QPoint &offset) { m_anchorOffset = offset; }
    // The window that `object` belongs to; null when it has no parent widget.
    virtual QWidget *relatedWindowWidget(QObject *object) const;

    void setVisible(bool visible) override;

protected:
    KLiteWidgetContainerWindow(QWidget *parent, Qt::WindowFlags flags, const QString &defaultClass);

    // Runs once before the first show. This one puts the default content in place.
    virtual void init();
    // Runs before every show, when the window has its size.
    virtual void prepareContentAnchor() = 0;

    void drawShadow(QPainter *painter) override;
    void resizeEvent(QResizeEvent *event) override;
    void themeChanged() override;

private:
    QHBoxLayout *contentLayout();
    void updateMargins();
    void updateMask();

    QHBoxLayout *m_layout = nullptr;
    KLiteIconWidget *m_iconWidget;
    KLiteLabel *m_label;
    QPointer<QWidget> m_content;
    QPoint m_anchorOffset;
    int m_shadowThickness;
    int m_spacing = 0;
    bool m_showsDefaultContent = false;
    bool m_ownMargins = false;
    bool m_initialized = false;
};
