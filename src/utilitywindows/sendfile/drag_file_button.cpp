#include "utilitywindows/sendfile/drag_file_button.h"

#include "core/conversions.h"
#include "core/log.h"
#include "core/widget_helpers.h"
#include "utilitywindows/sendfile/file_item_drag_mgr.h"
#include "utilitywindows/sendfile/send_file_data_info.h"

#include <ozmlite/widgets/lite_style.h>

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qreal draggingOpacity = 0.4;
constexpr int keptNameEnd = 8;

int scaled(int length)
{
    return KLiteStyle::dpiScaledInt(length);
}

QRect centredIn(const QRect &row, int left, const QSize &size)
{
    QRect rect({}, size);
    rect.moveCenter(row.center());
    rect.moveLeft(left);
    return rect;
}

} // namespace

KDragFileButton::KDragFileButton(QWidget *parent)
    : KLiteButton(parent)
    , m_dragTipIcon(KDrawHelper::loadIcon("dragtip", this))
{
    setCursor(Qt::OpenHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setContentsMargins(KLiteStyle::dpiScaledMargins(12, 12, 16, 12));
    setSpacing(scaled(8));
    setIconSize(KLiteStyle::dpiScaledSize(32, 32));
    setUseExplicitTextFont(true);
    applyThemeClass("KSendFileWindow_DragButton");
}

void KDragFileButton::setFile(const SendFileDataInfo &file)
{
    m_fileNameText = file.fileName;
    m_fileSizeText = KCloudModuleUtil::formatFileSize(double(file.fileSize));
    m_filePath = file.filePath;
    setAccessibleName(m_fileNameText);
    setAccessibleDescription(m_fileSizeText);
    setIcon(file.fileIcon);
    update();
}

void KDragFileButton::setBusyText(const QString &text)
{
    m_busyText = text;
    setAccessibleDescription(text.isEmpty() ? m_fileSizeText : text);
    update();
}

void KDragFileButton::setTipsText(const QString &text)
{
    m_tipsText = text;
    update();
}

QSize KDragFileButton::sizeHint() const
{
    const int textHeight =
        lineHeight(Role::FileName) + qMax(lineHeight(Role::FileSize), lineHeight(Role::Tips));
    const QMargins margins = contentsMargins();
    return {scaled(336), qMax(iconSize().height(), textHeight) + margins.top() + margins.bottom()};
}

void KDragFileButton::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::LeftButton || !rect().contains(event->pos()))
        return;
    m_dragState = DragState::Pressed;
    m_pressGlobalPos = event->globalPos();
}

void KDragFileButton::mouseReleaseEvent(QMouseEvent *)
{
    m_dragState = DragState::Released;
}

void KDragFileButton::mouseMoveEvent(QMouseEvent *event)
{
    const int distance = (event->globalPos() - m_pressGlobalPos).manhattanLength();
    if (m_dragState == DragState::Pressed && event->buttons() == Qt::LeftButton
        && distance > QApplication::startDragDistance()) {
        drag();
    }
}

void KDragFileButton::drag()
{
    const KFileItemDragProxy tip({icon(), m_fileNameText});
    auto *content = new QMimeData;
    if (!m_filePath.isEmpty())
        content->setUrls({QUrl::fromLocalFile(m_filePath)});
    // Qt deletes the drag: the target asks for its content only after the drop.
    auto *fileDrag = new QDrag(this);
    fileDrag->setMimeData(content);

    m_dragState = DragState::Dragging;
    setDown(true);
    emit sig_readyToDragFile();

    const QPointer<KDragFileButton> self(this);
    const Qt::DropAction action = fileDrag->exec(Qt::CopyAction);
    if (self) {
        setDown(false);
        m_dragState = DragState::Released;
        emit sig_dragFinished();
    }
    LOG_PLAIN("File Drag dropaction is %1", action);
}

void KDragFileButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    KStyleOptionLiteButton option;
    initStyleOption(&option);
    if (m_dragState == DragState::Dragging)
        painter.setOpacity(draggingOpacity);

    drawBackground(&painter, &option, option.rect);
    m_dragTipIcon.paint(&painter, roleRect(Role::DragTipIcon));
    icon().paint(&painter, roleRect(Role::FileIcon));
    const QString name =
        KCloudModuleUtil::elideFileName(m_fileNameText, QFontMetrics(roleFont(Role::FileName)),
                                        roleRect(Role::FileName).width(), keptNameEnd);
    drawRoleText(&painter, &option, Role::FileName, name);
    drawRoleText(&painter, &option, Role::FileSize,
                 m_busyText.isEmpty() ? m_fileSizeText : m_busyText);
    drawRoleText(&painter, &option, Role::Tips, m_tipsText);
}

void KDragFileButton::drawRoleText(QPainter *painter, const KStyleOptionLiteButton *option,
                                   Role role, const QString &text) const
{
    const QRect rect = roleRect(role);
    if (rect.isValid()) {
        KDrawHelper::drawText(painter, rect, text, Qt::AlignLeft, roleFont(role), themeClassName(),
                              option, Qt::ElideNone, roleProperty(role));
    }
}

QString KDragFileButton::roleProperty(Role role)
{
    if (role == Role::FileSize)
        return KDrawHelper::Prop_Text + "-size";
    return role == Role::Tips ? KDrawHelper::Prop_Text + "-tips" : KDrawHelper::Prop_Text;
}

QFont KDragFileButton::roleFont(Role role) const
{
    QFont font = textFont();
    font.setPixelSize(scaled(role == Role::FileName ? 14 : 12));
    return KDrawHelper::getFontFromTheme(themeClassName(), roleProperty(role), font);
}

int KDragFileButton::lineHeight(Role role) const
{
    return KDrawHelper::getDesignTextLineHeight(roleFont(role));
}

QRect KDragFileButton::roleRect(Role role) const
{
    const QRect row = contentsRect();
    const QRect grip = centredIn(row, row.left(), KLiteStyle::dpiScaledSize(16, 16));
    const QRect fileIcon = centredIn(row, grip.right() + 1 + scaled(8), iconSize());
    const int textLeft = fileIcon.right() + 1 + scaled(12);
    const int textWidth = row.right() + 1 - textLeft;
    const int tipsWidth = QFontMetrics(roleFont(Role::Tips)).horizontalAdvance(m_tipsText);

    switch (role) {
    case Role::DragTipIcon:
        return grip;
    case Role::FileIcon:
        return fileIcon;
    case Role::FileName:
        return {textLeft, row.top(), textWidth, lineHeight(role)};
    case Role::FileSize:
        return {textLeft, row.top() + lineHeight(Role::FileName), textWidth - tipsWidth,
                lineHeight(role)};
    case Role::Tips:
        break;
    }
    QRect tips(0, 0, tipsWidth, lineHeight(role));
    tips.moveBottomRight(row.bottomRight());
    return tips;
}
