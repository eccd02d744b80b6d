/*
 * Builds a page with a close button at the top and, centred below it, a picture, a message and a
 * retry button. The page acts on neither button: their clicks are passed on as signals, and the
 * owner decides what follows. The message's look comes from the skin and is set again whenever
 * that changes.
 */
#include "share/pages/widgets/error_content_widget.h"

#include "core/skin.h"
#include "core/switches.h"
#include "share/pages/widgets/page_controls.h"

using namespace PageControls;

KNuvShareErrorContentWidget::KNuvShareErrorContentWidget(QWidget *parent)
    : QWidget(parent)
{
    connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, this,
            &KNuvShareErrorContentWidget::slot_skinChanged);

    auto *titleBar = new QWidget(this);
    titleBar->setFixedHeight(px(28));
    KLiteButton *close = KCloudModuleUtil::isSyncAssistMode() ? makePlateCloseButton(titleBar)
                                                              : makeCloseButton(titleBar);
    connect(close, &KLiteButton::clicked, this, &KNuvShareErrorContentWidget::sig_close);
    makeRow(titleBar)->addWidget(close, 0, Qt::AlignRight);

    // A server's message may need a second line.
    m_messageLabel = new KLiteLabel(tr("Failed to get link, please try again"), this);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Two lines of 22 make up the maximum height of 44 below.
    m_messageLabel->setFixedLineHeight(px(22));
    m_messageLabel->setMaximumHeight(px(44));
    // Lets the layout make the label narrower than its text asks for.
    m_messageLabel->setMinimumWidth(1);

    KLiteButton *retry = makeButton(this, "ZephMajorButton", tr("retry"));
    retry->setContentsMargins(px(12, 0, 12, 0));
    retry->setFixedHeight(px(32));
    retry->setMinimumWidth(px(72));
    connect(retry, &KLiteButton::clicked, this, &KNuvShareErrorContentWidget::sig_retry);

    QVBoxLayout *column = makeColumn(this);
    column->addWidget(titleBar);
    column->addStretch();
    column->addWidget(makeIcon(this, "placeholder_nointernet_100", 80), 0, Qt::AlignCenter);
    column->addSpacing(px(20));
    column->addWidget(m_messageLabel);
    column->addSpacing(px(16));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
    // The label has no font or colour from the theme until this first call, which needs
    // m_messageLabel to exist.
    slot_skinChanged();
}

void KNuvShareErrorContentWidget::setMessage(const QString &message)
{
    m_messageLabel->setText(message);
    // The spacings of 20 and 16 around a hidden label stay, leaving the picture and the button 36
    // apart before scaling.
    m_messageLabel->setVisible(!message.isEmpty());
}

void KNuvShareErrorContentWidget::slot_skinChanged()
{
    styleLabel(m_messageLabel, staticMetaObject.className(), KDrawHelper::Prop_Text, 14,
               QColor(68, 78, 99));
}
