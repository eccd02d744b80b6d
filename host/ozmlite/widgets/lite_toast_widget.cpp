/*
 * Runs a toast's life on one animation that lasts as long as fade-in, stay and fade-out together.
 * Showing the toast starts it, each tick derives the window's opacity from the elapsed time, and
 * its end closes the window. The place comes from the preset anchor and alignment, worked out
 * before the window appears and again when show() gets an anchor for a visible toast.
 */
#include "lite_toast_widget.h"

#include "draw_helper.h"

#include <QScreen>
#include <QStyle>
#include <QVariantAnimation>

namespace {

qreal easeOut(int elapsed, int duration)
{
    // This also covers a duration of 0, which would otherwise be divided by below.
    if (elapsed >= duration)
        return 1;
    return QEasingCurve(QEasingCurve::OutQuint).valueForProgress(qreal(elapsed) / duration);
}

} // namespace

KLiteToastWidget::KLiteToastWidget(QWidget *parent, Qt::WindowFlags flags)
    : KLiteWidgetContainerWindow(parent, flags, "KToast")
    , m_phases(new QVariantAnimation(this))
{
    m_phases->setStartValue(0.0);
    m_phases->setEndValue(1.0);
    connect(m_phases, &QVariantAnimation::valueChanged, this, [this] {
        const int elapsed = m_phases->currentTime();
        const int remaining = m_phases->duration() - elapsed;
        // The lower of the two fades counts. With 200, 2500 and 300 the opacity reaches 1 at 200,
        // holds until 2700 and falls to 0 at 3000, slowly at first because the curve runs
        // backwards.
        const qreal opacity =
            qMin(easeOut(elapsed, m_showUpDuration), easeOut(remaining, m_showOffDuration));
        if (qAbs(opacity - windowOpacity()) > 1.0 / 255)
            setWindowOpacity(opacity);
    });
    connect(m_phases, &QVariantAnimation::finished, this, &QWidget::close);
}

void KLiteToastWidget::setMessageType(MessageType type)
{
    static const QMap<MessageType, QString> icons{{InformationMessage, "status_information"},
                                                  {ErrorMessage, "status_error"},
                                                  {SuccessMessage, "status_success"}};
    m_messageType = type;
    // A type without an entry, such as StatusMessage, leaves the current icon in place.
    if (icons.contains(type))
        setDefaultIcon(KDrawHelper::loadIcon(icons[type]));
}

void KLiteToastWidget::setIconType(IconType type)
{
    static const QMap<IconType, QString> icons{{SuccessIcon, "status_success"},
                                               {WaitingIcon, "status_waiting"}};
    setDefaultIcon(KDrawHelper::loadIcon(icons.value(type)));
}

void KLiteToastWidget::show(QWidget *anchor, Qt::Alignment alignment)
{
    presetShowAnchor(anchor, alignment);
    // The base class sizes and places only a window that was hidden, so a visible one is fitted
    // and moved here. The show() below then starts its time afresh.
    if (isVisible()) {
        adjustSize();
        prepareContentAnchor();
    }
    show();
}

void KLiteToastWidget::presetShowAnchor(QWidget *anchor, Qt::Alignment alignment)
{
    m_anchor = anchor;
    m_alignment = alignment;
}

void KLiteToastWidget::moveWithAnchor()
{
    const QWidget *anchor = m_anchor ? m_anchor.data() : relatedWindowWidget(this);
    const QRect area = anchor ? anchor->contentsRect().translated(anchor->mapToGlobal(QPoint()))
                              : screen()->availableGeometry();
    // The body is aligned without its shadow, and the margins are added back for the move. Aligned
    // right, the body meets the area's edge and the shadow reaches beyond it.
    const QRect body =
        QStyle::alignedRect(Qt::LeftToRight, m_alignment, size().shrunkBy(shadowMargins()), area);
    move((body + shadowMargins()).topLeft() + anchorOffset());
}

void KLiteToastWidget::setVisible(bool visible)
{
    // Hiding leaves the phases running: a hidden toast still closes at its time.
    if (visible)
        startPhases();
    KLiteWidgetContainerWindow::setVisible(visible);
}

void KLiteToastWidget::prepareContentAnchor()
{
    moveWithAnchor();
}

void KLiteToastWidget::closeEvent(QCloseEvent *event)
{
    // Stopping does not emit finished, so a toast that is closed early is not closed again later.
    m_phases->stop();
    KLiteWidgetContainerWindow::closeEvent(event);
}

void KLiteToastWidget::startPhases()
{
    // Starting a running animation does nothing, so it is stopped first to begin again from zero.
    m_phases->stop();
    // An animation of no length would close the toast before it is shown, and so never again.
    m_phases->setDuration(qMax(1, m_showUpDuration + m_showStayDuration + m_showOffDuration));
    // Set before the window appears, so that it does not flash at an earlier opacity: 0, or 1 if
    // there is no fade-in.
    setWindowOpacity(easeOut(0, m_showUpDuration));
    m_phases->start();
}
