#pragma once

#include "utilitywindows/sendfile/file_item_drag_tips_widget.h"

#include <QPointer>

// Keeps the process's one drag tip at the pointer, over any window, for as long as one of the mouse
// buttons that were down when it appeared stays down.
class KFileItemDragMgr
{
public:
    static KFileItemDragMgr *instance();

    // Shows nothing where the pointer cannot be followed.
    void showDragTips(const FileDragItem &item);
    void hideDragTips();

private:
    KFileItemDragMgr() = default;

    QPointer<KFileItemDragTipsWidget> m_tipsWidget;
};

// Shows the drag tip for its own lifetime, at most.
class KFileItemDragProxy
{
public:
    explicit KFileItemDragProxy(const FileDragItem &item)
    {
        KFileItemDragMgr::instance()->showDragTips(item);
    }
    ~KFileItemDragProxy() { KFileItemDragMgr::instance()->hideDragTips(); }

    Q_DISABLE_COPY_MOVE(KFileItemDragProxy)
};
