#pragma once

#include <knuvcloudmodule/export.h>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

// Adds a behaviour to a host widget without subclassing it. It never swallows an event, and may
// outlive its host.
class KNUVCLOUDMODULE_EXPORT KWidgetEventFilter : public QObject
{
public:
    KWidgetEventFilter(QObject *parent, QWidget *host);
    ~KWidgetEventFilter() override;

    bool isEnable() const { return m_enabled; }
    void setEnable(bool enable) { m_enabled = enable; }

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    QWidget *host() const { return m_host; }

    // For subclasses to drop their state; setEnable() does not call it.
    virtual void handleFilterAfterDisable() {}
    virtual void handleHostWidgetEvent(QEvent *event) = 0;

private:
    bool m_enabled = true;
    QPointer<QWidget> m_host;
};

// Esc tells the sync service that the collaboration switch is to close, and closes the host on
// the next turn of the event loop. With hide-on-Esc it only hides the host.
class KNUVCLOUDMODULE_EXPORT KWidgetEventFilter_CloseByEsc : public KWidgetEventFilter
{
public:
    KWidgetEventFilter_CloseByEsc(QObject *parent, QWidget *host);

    bool isHideOnEsc() const { return m_hideOnEsc; }
    void setHideOnEsc(bool hide) { m_hideOnEsc = hide; }

protected:
    void handleHostWidgetEvent(QEvent *event) override;

private:
    bool m_hideOnEsc = false;
};

// A drag with the left button moves the host, within the screens' available areas.
class KNUVCLOUDMODULE_EXPORT KWidgetEventFilter_MoveByMouse : public KWidgetEventFilter
{
public:
    KWidgetEventFilter_MoveByMouse(QObject *parent, QWidget *host);

protected:
    void handleFilterAfterDisable() override;
    void handleHostWidgetEvent(QEvent *event) override;

private:
    KNUVCLOUDMODULE_NO_EXPORT void handleMousePressEvent(QMouseEvent *event);
    KNUVCLOUDMODULE_NO_EXPORT void handleMouseReleaseEvent(QMouseEvent *event);
    KNUVCLOUDMODULE_NO_EXPORT void handleMouseMoveEvent(QMouseEvent *event);
    KNUVCLOUDMODULE_NO_EXPORT QPoint adjustWidgetPost(const QPoint &cursorGlobalPos, QPoint oldPos,
                                                      const QPoint &newPos);
    KNUVCLOUDMODULE_NO_EXPORT void setPressed(bool pressed);

    bool m_pressed = false;
    QPoint m_dragOffset;
};
