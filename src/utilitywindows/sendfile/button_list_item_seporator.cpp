#include "utilitywindows/sendfile/button_list_item_seporator.h"

#include <ozmlite/widgets/draw_helper.h>

#include <QPainter>

KSendFileWindowButtonListItemSeporator::KSendFileWindowButtonListItemSeporator(
    Qt::Orientation orientation, int lineWidth, QWidget *parent)
    : KLiteWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (orientation == Qt::Horizontal)
        setFixedHeight(lineWidth);
    else
        setFixedWidth(lineWidth);
}

void KSendFileWindowButtonListItemSeporator::paintEvent(QPaintEvent *)
{
    const QColor color = KDrawHelper::getColorFromTheme(KDrawHelper::getObjectThemeClassName(this),
                                                        KDrawHelper::Prop_Background);
    if (color.isValid() && contentsRect().isValid())
        QPainter(this).fillRect(contentsRect(), color);
}
