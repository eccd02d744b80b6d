/*
 * Stacks a ring on a centred label that takes up room only while it has text.
 */
#include "lite_progress_ring_group.h"

#include "draw_helper.h"
#include "lite_label.h"
#include "lite_progress_ring.h"

#include <QVBoxLayout>

KLiteProgressRingGroup::KLiteProgressRingGroup(QWidget *parent)
    : QWidget(parent)
    , m_ring(new KLiteProgressRing(this))
    , m_label(new KLiteLabel(this))
{
    m_label->applyThemeClass("KLiteProgressRingGroup");
    m_label->setAlignment(Qt::AlignCenter);
    // The text is empty at first, and a layout passes over hidden widgets, so the ring stands
    // alone until setText() brings a text.
    m_label->hide();

    auto *column = new QVBoxLayout(this);
    KDrawHelper::resetLayout(column);
    column->addWidget(m_ring, 0, Qt::AlignHCenter);
    column->addWidget(m_label);
}

QString KLiteProgressRingGroup::text() const
{
    return m_label->text();
}

void KLiteProgressRingGroup::setText(const QString &text)
{
    m_label->setText(text);
    m_label->setVisible(!text.isEmpty());
}

void KLiteProgressRingGroup::setSpacing(int spacing)
{
    layout()->setSpacing(spacing);
}
