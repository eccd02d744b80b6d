#include "utilitywindows/sendfile/copy_file_to_button_event_filter.h"

#include <ozmlite/widgets/lite_tool_tip.h>

#include <QEvent>

namespace {

constexpr int delayMs = 400;

} // namespace

CopyFileToButtonEventFilter::CopyFileToButtonEventFilter(KLiteToolTip *toolTip, QWidget *button,
                                                         const QString &text)
    : QObject(button)
    , m_toolTip(toolTip)
    , m_button(button)
    , m_text(text)
{
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, &CopyFileToButtonEventFilter::showTipIfStillHovered);
}

bool CopyFileToButtonEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::HoverEnter && m_toolTip && !m_toolTip->isVisible()) {
        m_toolTip->setDefaultText(m_text);
        m_toolTip->presetPopupAnchor(m_button, KLitePopupWidget::AlignCenters);
        m_delay.start(delayMs);
    } else if (event->type() == QEvent::HoverLeave) {
        m_delay.stop();
        if (m_toolTip)
            m_toolTip->hidePopup();
    }
    return QObject::eventFilter(watched, event);
}

void CopyFileToButtonEventFilter::showTipIfStillHovered()
{
    if (m_toolTip && m_button->rect().contains(m_button->mapFromGlobal(QCursor::pos())))
        m_toolTip->popup(m_button);
}
