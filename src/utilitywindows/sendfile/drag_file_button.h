#pragma once

#include <ozmlite/widgets/lite_button.h>

struct SendFileDataInfo;

// A document's icon, name and size as a row that the user drags into another program. The pointer
// never clicks it.
class KDragFileButton : public KLiteButton
{
    Q_OBJECT

public:
    explicit KDragFileButton(QWidget *parent);

    void setFile(const SendFileDataInfo &file);
    // Stands in place of the size while the file is being prepared; empty shows the size again.
    void setBusyText(const QString &text);
    // The hint in the bottom right corner.
    void setTipsText(const QString &text);

    QSize sizeHint() const override;

signals:
    void sig_readyToDragFile();
    void sig_dragFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Role { DragTipIcon, FileIcon, FileName, FileSize, Tips };
    enum class DragState { Released, Pressed, Dragging };

    void drag();
    void drawRoleText(QPainter *painter, const KStyleOptionLiteButton *option, Role role,
                      const QString &text) const;
    static QString roleProperty(Role role);
    QFont roleFont(Role role) const;
    int lineHeight(Role role) const;
    QRect roleRect(Role role) const;

    QString m_fileNameText;
    QString m_fileSizeText;
    QString m_busyText;
    QString m_tipsText;
    QString m_filePath;
    QIcon m_dragTipIcon;
    DragState m_dragState = DragState::Released;
    QPoint m_pressGlobalPos;
};
