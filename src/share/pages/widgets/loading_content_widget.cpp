/*
 * Centres a progress ring or an animation under a close button; the mode is read once, in the
 * constructor. In ring mode, m_ringGroup is set and event() shows the ring only while the widget
 * has room for it. In animation mode the pointer stays null, which turns setText() and the fitting
 * into no-ops.
 */
#include "share/pages/widgets/loading_content_widget.h"

#include "core/skin.h"
#include "core/switches.h"
#include "share/pages/widgets/page_controls.h"

#include <ozmlite/widgets/lite_progress_ring.h>
#include <ozmlite/widgets/lite_progress_ring_group.h>
#include <ozmlite/widgets/movie_label.h>

#include <QEvent>
#include <QScopedValueRollback>

using namespace PageControls;

KNuvShareLoadingContentWidget::KNuvShareLoadingContentWidget(QWidget *parent)
    : QWidget(parent)
{
    // Registers the animation.
    KNuvCloudSkin::instance();

    KLiteButton *close = makeCloseButton(this);
    connect(close, &KLiteButton::clicked, this, &KNuvShareLoadingContentWidget::sig_close);

    QVBoxLayout *column = makeColumn(this);
    column->addWidget(close, 0, Qt::AlignRight);
    column->addStretch();
    column->addWidget(KCloudModuleUtil::isSyncAssistMode() ? createRing() : createMovie(), 0,
                      Qt::AlignHCenter);
    column->addStretch();
}

QWidget *KNuvShareLoadingContentWidget::createRing()
{
    m_ringGroup = new KLiteProgressRingGroup(this);
    m_ringGroup->setSpacing(px(14));
    // Stays hidden until event() has a settled size to compare it with.
    m_ringGroup->hide();

    KLiteProgressRing *ring = m_ringGroup->ring();
    ring->setRadius(px(36));
    ring->setBorderWidth(px(6));
    ring->setWaitingAnimation(KLiteProgressRing::Rotating);
    ring->setWaitingTailStyle(true);
    return m_ringGroup;
}

QWidget *KNuvShareLoadingContentWidget::createMovie()
{
    auto *movie = new KMovieLabel(this);
    movie->setFixedSize(px(80, 88));
    movie->setMovieFile(":/knuvcloudmodule/icons_svg/other/loading.gif");
    return movie;
}

void KNuvShareLoadingContentWidget::setText(const QString &text)
{
    // An unchanged text is not set again.
    if (m_ringGroup && text != m_ringGroup->text())
        m_ringGroup->setText(text);
}

bool KNuvShareLoadingContentWidget::event(QEvent *event)
{
    // A resize before the widget is visible is skipped, as the Show event will check the size
    // anyway.
    const bool sizeSettled =
        event->type() == QEvent::Show || (event->type() == QEvent::Resize && isVisible());
    // Showing the ring lays the widget out, which may resize it again.
    if (sizeSettled && m_ringGroup && !m_fittingRing) {
        // Keeps a resize caused by setVisible() from entering this block again; the flag is reset
        // when the block ends.
        const QScopedValueRollback guard(m_fittingRing, true);
        const QSize needed = m_ringGroup->minimumSizeHint();
        // Both directions must fit: if the ring needs 90 by 120, a widget of 200 by 100 hides it.
        m_ringGroup->setVisible(width() >= needed.width() && height() >= needed.height());
    }
    return QWidget::event(event);
}
