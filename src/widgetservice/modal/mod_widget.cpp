#include "widgetservice/modal/mod_widget.h"

#include "widgetservice/modal/modal_log.h"

#include <desktop/foreign_window.h>

#include <QKeyEvent>

namespace {

constexpr int settleDelayMs = 200;

} // namespace

KModWidget::KModWidget(QWidget *parent, bool windowModal, bool activateAfterPosChanging)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_bActivateAfterPosChanging(activateAfterPosChanging)
{
    if (windowModal)
        setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("server widget");
    resize(1, 1);
    move(-1, -1);
    setProperty("ZephModalWidgetHost", true);

    m_changingTimer.setSingleShot(true);
    connect(&m_changingTimer, &QTimer::timeout, this, &KModWidget::onChangingTimeout);
}

KModWidget::~KModWidget()
{
    writeModalLog("KModWidget::~KModWidget");
}

void KModWidget::onExitWidget()
{
    writeModalLog("KModWidget::onExitWidget");
    m_bExiting = true;
}

void KModWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return QWidget::keyPressEvent(event);
    m_changingTimer.stop();
    close();
}

bool KModWidget::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    if (m_bExiting)
        return QWidget::nativeEvent(eventType, message, result);

    // The window manager also confirms our own restacking below the client, with the geometry
    // unchanged. Taking that for a move would pass the focus to and fro for ever.
    const desktop::WindowNotice notice = desktop::readWindowNotice(eventType, message);
    if (notice.kind == desktop::WindowNotice::Configured
        && std::exchange(m_noticedGeometry, notice.geometry) != notice.geometry) {
        m_bChanging = true;
    }

    if (m_bChanging && notice.kind == desktop::WindowNotice::Focused) {
        m_bChanging = false;
        emit modWidgetActive();
    } else if (m_bChanging && m_bActivateAfterPosChanging && m_bClientConnected) {
        m_changingTimer.start(settleDelayMs);
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void KModWidget::onChangingTimeout()
{
    if (m_bExiting || !std::exchange(m_bChanging, false))
        return;
    activateWindow();
    emit modWidgetActive();
}
