#include "utilitywindows/sendfile/file_item_drag_tips_widget.h"

#include "core/widget_helpers.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_content_label.h>
#include <ozmlite/widgets/lite_label.h>
#include <ozmlite/widgets/lite_style.h>

#include <QVBoxLayout>

namespace {

constexpr char themeClass[] = "KFileItemDragTipsWidget";
constexpr int keptNameEnd = 4;

// A frame from the window manager would catch the drop as well.
constexpr Qt::WindowFlags tipFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
    | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint;

} // namespace

KFileItemDragTipsWidget::KFileItemDragTipsWidget(QWidget *parent)
    : KLiteWidget(parent, tipFlags, themeClass)
    , m_shadowMargins(KDrawHelper::contentsMarginsOfShadow(themeClass))
    , m_label(new KLiteContentLabel(this))
{
    setAttribute(Qt::WA_TranslucentBackground, !m_shadowMargins.isNull());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMaximumWidth(KLiteStyle::dpiScaledInt(200) + m_shadowMargins.left()
                    + m_shadowMargins.right());

    m_label->applyThemeClass(themeClass);
    m_label->setIconSize(KLiteStyle::dpiScaledSize(24, 24));
    m_label->setSpacing(KLiteStyle::dpiScaledInt(8));

    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->setContentsMargins(m_shadowMargins + KLiteStyle::dpiScaledMargins(20, 12, 20, 12));
    layout->addWidget(m_label);
}

void KFileItemDragTipsWidget::setItem(const FileDragItem &item)
{
    const QMargins margins = layout()->contentsMargins();
    const int available = maximumWidth() - margins.left() - margins.right()
        - m_label->iconSize().width() - m_label->spacing();
    m_label->setIcon(item.icon);
    m_label->setText(KCloudModuleUtil::elideFileName(
        item.name, QFontMetrics(m_label->textLabel()->textFont()), available, keptNameEnd));
}

void KFileItemDragTipsWidget::moveToCursor(const QPoint &globalPos)
{
    move(globalPos - QPoint(m_shadowMargins.left(), m_shadowMargins.top()));
}

void KFileItemDragTipsWidget::resizeEvent(QResizeEvent *event)
{
    KLiteWidget::resizeEvent(event);
    // Without a compositor, only a mask gives round corners.
    if (m_shadowMargins.isNull()) {
        const int radius =
            KDrawHelper::getHintFromTheme(themeClass, KDrawHelper::Prop_BorderRadius);
        setMask(KDrawHelper::getBoundRegion(rect(), KLiteStyle::dpiScaled(radius)));
    }
}
