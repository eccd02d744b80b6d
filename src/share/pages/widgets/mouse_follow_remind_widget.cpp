/*
 * Lays out a small panel of fixed size with a heading and two bullet points, on the background of
 * the share page theme. The points paint themselves, bullet and text, while the heading is an
 * ordinary label.
 */
#include "share/pages/widgets/mouse_follow_remind_widget.h"

#include "share/pages/widgets/page_controls.h"

#include <QPainter>

using namespace PageControls;

namespace {

constexpr char labelTheme[] = "sharePageMouseFollowRemindLabelTheme";

} // namespace

KNuvShareMouseFollowRemindWidget::KNuvShareMouseFollowRemindWidget(QWidget *parent)
    : QWidget(parent)
{
    // The size is the sum of its parts: margins of 6 and 6, three lines of 20 and two gaps of 2
    // give 76 in height, and 12 + 288 + 12 gives 312 in width. Another line or a longer text needs
    // these numbers changed together.
    setFixedSize(px(312, 76));
    QVBoxLayout *column = makeColumn(this, {12, 6, 12, 6}, 2);
    column->addWidget(
        makeLabel(this, labelTheme, 20, tr("This document is encrypted and protected")));
    for (const QString &text :
         {tr("Specify people can read/write"),
          tr("Members authorized within the document automatically gain link access")}) {
        auto *point = new KNuvShareMouseFollowWithReminderPointLabel(text, this);
        point->applyThemeClass(labelTheme);
        point->setFixedSize(px(288, 20));
        column->addWidget(point);
    }
    column->addStretch();
}

void KNuvShareMouseFollowRemindWidget::paintEvent(QPaintEvent *)
{
    paintThemedBackground(this, "sharePageTheme");
}

void KNuvShareMouseFollowWithReminderPointLabel::paintEvent(QPaintEvent *)
{
    const qreal radius = KLiteStyle::dpiScaled(2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(KDrawHelper::getColorFromTheme(labelTheme, "reminder-highlight"));
    // The bullet touches the left edge and is centred in height. Its diameter of 4 leaves a gap of
    // 8 before the text, which starts at 12.
    painter.drawEllipse(QPointF(radius, height() / 2.0), radius, radius);
    KDrawHelper::drawText(&painter, rect() - px(12, 0, 0, 0), text(),
                          Qt::AlignLeft | Qt::AlignVCenter, font(), labelTheme, nullptr,
                          Qt::ElideRight);
}
