#include "core/widgets/toast_link_widgets.h"

#include "core/switches.h"

#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/lite_icon_widget.h>
#include <ozmlite/widgets/lite_label.h>
#include <ozmlite/widgets/lite_style.h>

#include <QBoxLayout>

namespace {

KLiteIconWidget *createIcon(const QIcon &icon, QWidget *parent)
{
    auto *widget = new KLiteIconWidget(parent);
    widget->setIcon(icon);
    return widget;
}

KLiteLabel *createLabel(const QString &text, QWidget *parent)
{
    auto *label = new KLiteLabel(text, parent);
    label->applyThemeClass(KCloudModuleUtil::isSyncAssistMode() ? "KToast" : "KToast2022");
    return label;
}

KLiteButton *createLink(const QString &text, QWidget *parent)
{
    auto *link = new KLiteButton(parent, KLiteButton::CustomSize);
    link->applyThemeClass("KToastLink");
    link->setText(text);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace

QIcon toastIcon(ToastType type, const QObject *context)
{
    switch (type) {
    case ToastType::General:
    case ToastType::Success:
        return KDrawHelper::loadIcon("toast_normal", context);
    case ToastType::Error:
        return KDrawHelper::loadIcon("toast_error", context);
    }
    return {};
}

KToastExtLinkWidget::KToastExtLinkWidget(const QIcon &icon, const QString &text,
                                         const QString &linkText, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(KLiteStyle::dpiScaledInt(4));
    const int lineHeight = KLiteStyle::dpiScaledInt(20);
    setMinimumHeight(lineHeight);

    KLiteIconWidget *iconWidget = createIcon(icon, this);
    iconWidget->setHidden(icon.isNull());
    layout->addWidget(iconWidget);

    KLiteLabel *label = createLabel(text, this);
    label->setMaximumHeight(lineHeight);
    label->setHidden(text.isEmpty());
    layout->addWidget(label);

    KLiteButton *link = createLink(linkText, this);
    link->setMaximumHeight(lineHeight);
    link->setHidden(linkText.isEmpty());
    connect(link, &KLiteButton::clicked, this, &KToastExtLinkWidget::slot_extTextClicked);
    layout->addWidget(link);
}

void KToastExtLinkWidget::slot_extTextClicked()
{
    if (auto *button = qobject_cast<QAbstractButton *>(sender()))
        emit sigExtTextClick(button);
}

KToastMultiExtLinkWidget::KToastMultiExtLinkWidget(const QList<ToastLinkItem> &items,
                                                   bool stackedVertically, QWidget *parent)
    : QWidget(parent)
    , m_stackedVertically(stackedVertically)
{
    auto *layout =
        new QBoxLayout(stackedVertically ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(KLiteStyle::dpiScaledInt(6));

    for (int index = 0; index < items.size(); ++index) {
        QWidget *row = createLinkRow(items[index], index);
        if (!stackedVertically && index < items.size() - 1)
            row->layout()->addWidget(createLabel(";", row));
        layout->addWidget(row, 0, Qt::AlignLeft);
    }
}

QWidget *KToastMultiExtLinkWidget::createLinkRow(const ToastLinkItem &item, int index)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    KDrawHelper::resetLayout(layout);
    const int gap = KLiteStyle::dpiScaledInt(4);

    // In a stack, a row without an icon keeps the room for one, so that the texts line up.
    const QIcon icon = toastIcon(item.type, this);
    if (!icon.isNull() || m_stackedVertically) {
        layout->addWidget(createIcon(icon, row));
        layout->addSpacing(gap);
    }
    if (!item.text.isEmpty())
        layout->addWidget(createLabel(item.text, row));
    if (!item.linkText.isEmpty()) {
        KLiteButton *link = createLink(item.linkText, row);
        link->setProperty("callBackIndex", index);
        connect(link, &KLiteButton::clicked, this, &KToastMultiExtLinkWidget::slot_linkBtnClicked);
        layout->addSpacing(gap);
        layout->addWidget(link);
    }
    return row;
}

void KToastMultiExtLinkWidget::slot_linkBtnClicked()
{
    emit sigLinkClicked(qobject_cast<QAbstractButton *>(sender()));
}
