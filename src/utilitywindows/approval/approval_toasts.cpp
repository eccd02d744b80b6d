#include "utilitywindows/approval/approval_toasts.h"

#include <ozmlite/widgets/lite_style.h>
#include <ozmlite/widgets/lite_toast_widget.h>

#include <QTimer>

namespace {

constexpr int showUpMs = 100;
constexpr int waitingStayMs = 5000;
constexpr int closeDelayMs = 1500;
constexpr int lift = 70;
constexpr Qt::Alignment placement = Qt::AlignHCenter | Qt::AlignTop;

} // namespace

void ApprovalToasts::show(const QString &type)
{
    if (type == "waiting")
        showWaiting();
    else if (type == "openCollaboration")
        showReopened();

    if (QWidget *toast = m_waiting ? m_waiting : m_reopened)
        toast->move(toast->pos() - KLiteStyle::dpiScaledPoint(0, lift));
}

void ApprovalToasts::showWaiting()
{
    if (!m_waiting) {
        m_waiting = newToast(tr("Please wait a moment"));
        m_waiting->setIconType(KLiteToastWidget::WaitingIcon);
        m_waiting->setShowStayDuration(waitingStayMs);
    }
    m_waiting->show(m_window, placement);
}

void ApprovalToasts::showReopened()
{
    if (m_waiting)
        m_waiting->close();
    if (!m_reopened) {
        m_reopened = newToast(tr("Collaboration has been re-opened"));
        m_reopened->setIconType(KLiteToastWidget::SuccessIcon);
    }
    m_reopened->show(m_window, placement);
    QTimer::singleShot(closeDelayMs, m_window, [this] {
        m_reopened->close();
        m_window->close();
    });
}

KLiteToastWidget *ApprovalToasts::newToast(const QString &text) const
{
    auto *toast = new KLiteToastWidget(m_window, Qt::Tool);
    toast->setMessageType(KLiteToastWidget::StatusMessage);
    toast->setShowUpDuration(showUpMs);
    toast->setDefaultText(text);
    return toast;
}
