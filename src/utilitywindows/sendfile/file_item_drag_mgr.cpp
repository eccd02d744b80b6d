#include "utilitywindows/sendfile/file_item_drag_mgr.h"

#include <desktop/pointer_watcher.h>

#include <QCursor>

using desktop::PointerWatcher;

KFileItemDragMgr *KFileItemDragMgr::instance()
{
    static KFileItemDragMgr manager;
    return &manager;
}

void KFileItemDragMgr::showDragTips(const FileDragItem &item)
{
    hideDragTips();
    auto pointer = std::make_unique<PointerWatcher>();
    if (!pointer->start())
        return;

    auto *tip = new KFileItemDragTipsWidget;
    tip->setAttribute(Qt::WA_DeleteOnClose);
    tip->setItem(item);
    QObject::connect(pointer.get(), &PointerWatcher::moved, tip,
                     [tip] { tip->moveToCursor(QCursor::pos()); });
    QObject::connect(pointer.get(), &PointerWatcher::buttonsChanged, tip,
                     [tip, downAtStart = pointer->buttons()](Qt::MouseButtons down) {
                         if (!(down & downAtStart))
                             tip->close();
                     });
    pointer.release()->setParent(tip);

    m_tipsWidget = tip;
    tip->moveToCursor(QCursor::pos());
    tip->show();
}

void KFileItemDragMgr::hideDragTips()
{
    if (KFileItemDragTipsWidget *tip = std::exchange(m_tipsWidget, nullptr))
        tip->close();
}
