#pragma once

#include <ozmlite/widgets/lite_widget.h>

#include <QIcon>

class KLiteContentLabel;

struct FileDragItem
{
    QIcon icon;
    QString name;
};

// The icon and name of a file that is being dragged. It lies under the pointer, so it takes neither
// input nor focus: it would become the target of the drop.
class KFileItemDragTipsWidget : public KLiteWidget
{
    Q_OBJECT

public:
    explicit KFileItemDragTipsWidget(QWidget *parent = nullptr);

    void setItem(const FileDragItem &item);
    // Puts the top left corner of the body there.
    void moveToCursor(const QPoint &globalPos);

    QMargins shadowMargins() const override { return m_shadowMargins; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QMargins m_shadowMargins;
    KLiteContentLabel *m_label;
};
