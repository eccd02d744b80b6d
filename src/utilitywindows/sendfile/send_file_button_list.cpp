#include "utilitywindows/sendfile/send_file_button_list.h"

#include "utilitywindows/sendfile/button_list_item_seporator.h"
#include "utilitywindows/sendfile/copy_file_to_button_event_filter.h"

#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/lite_style.h>
#include <ozmlite/widgets/lite_tool_tip.h>

#include <QBoxLayout>
#include <QCoreApplication>

using Separator = KSendFileWindowButtonListItemSeporator;

namespace {

constexpr int copyRowHeight = 44;
constexpr char separatorClass[] = "KSendFileWindowButton_SeperatorLine";

// The texts are translated as the window's.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KSendFileWindow)
};

} // namespace

SendFileButtonList::SendFileButtonList(bool offersWeChat, QWidget *parent)
    : KLiteWidget(parent)
{
    applyThemeClass("KSendFileWindowButton_sendFileLiteWidget");

    KLiteButton *copyButton =
        createRowButton("KSendFileWindow_copyFile", Texts::tr("Copy file"), "copyto");
    copyButton->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 7, 8, 7));
    const int indent = copyButton->contentsMargins().left() + copyButton->iconSize().width()
        + copyButton->spacing();
    QWidget *copyRow = createCopyFileRow(copyButton, offersWeChat);

    m_locationButton = createRowButton("KSendFileWindow_openFileLocation",
                                       Texts::tr("Open file location"), "filelocation");
    m_proofreadButton = createRowButton("KSendFileWindow_proofread",
                                        Texts::tr("Document proofreading"), "docproofreading");
    m_proofreadSeparator = createSeparator(indent);

    auto *layout = new QVBoxLayout(this);
    KDrawHelper::resetLayout(layout);
    layout->addWidget(copyRow);
    layout->addWidget(createSeparator(indent));
    layout->addWidget(m_locationButton);
    layout->addWidget(m_proofreadSeparator);
    layout->addWidget(m_proofreadButton);
    setProofreadingVisible(false);

    connect(copyButton, &KLiteButton::clicked, this, &SendFileButtonList::copyFileClicked);
    connect(m_locationButton, &KLiteButton::clicked, this,
            &SendFileButtonList::openFileLocationClicked);
    connect(m_proofreadButton, &KLiteButton::clicked, this, &SendFileButtonList::proofreadClicked);
}

void SendFileButtonList::setProofreadingVisible(bool visible)
{
    m_proofreadSeparator->setVisible(visible);
    m_proofreadButton->setVisible(visible);
    // Only the last row follows the list's round corners.
    m_locationButton->setRoundFlag(
        visible ? 0 : KDrawHelper::RoundBottomLeft | KDrawHelper::RoundBottomRight);
}

KLiteButton *SendFileButtonList::createRowButton(const QString &spyName, const QString &text,
                                                 const QString &icon)
{
    auto *button = new KLiteButton(this);
    button->setProperty(KLiteUi::Prop_QtSpyName, spyName);
    button->applyThemeClass("KSendFileWindowButton_Bottom");
    button->setText(text);
    button->setIcon(KDrawHelper::loadIcon(icon, window()));
    button->setSpacing(KLiteStyle::dpiScaledInt(8));
    button->setAlignment(Qt::AlignLeft);
    button->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 11, 12, 11));
    return button;
}

QWidget *SendFileButtonList::createCopyFileRow(KLiteButton *copyButton, bool offersWeChat)
{
    if (!offersWeChat) {
        copyButton->applyThemeClass("KSendFileWindowButton_Top");
        copyButton->setFixedHeight(KLiteStyle::dpiScaledInt(copyRowHeight));
        // In line with the rows below, as there is no container whose margin would see to that.
        copyButton->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 7, 12, 7));
        return copyButton;
    }

    auto *row = new KLiteWidget(this);
    row->setContentsMargins(KLiteStyle::dpiScaledMargins(4, 4, 4, 4));
    row->setFixedHeight(KLiteStyle::dpiScaledInt(copyRowHeight));
    copyButton->applyThemeClass("KSendFileWindowButton_Status");

    auto *line = new Separator(Qt::Vertical, 1, row);
    line->applyThemeClass(separatorClass);
    line->setFixedHeight(KLiteStyle::dpiScaledInt(16));

    KLiteButton *weChatButton = createCopyStatusButton(
        row, "copy_to_wechat_normal", Texts::tr("copy file and send it in WeChat"));
    weChatButton->setProperty(KLiteUi::Prop_QtSpyName, "KSendFileWindow_copyToWeChatButton");
    connect(weChatButton, &KLiteButton::clicked, this, &SendFileButtonList::copyToWeChatClicked);

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->addWidget(copyButton, 1);
    layout->addWidget(line);
    layout->addWidget(weChatButton);
    layout->addSpacing(KLiteStyle::dpiScaledInt(4));
    return row;
}

KLiteButton *SendFileButtonList::createCopyStatusButton(QWidget *parent, const QString &iconName,
                                                        const QString &toolTip)
{
    auto *button = new KLiteButton(parent, KLiteButton::CustomSize);
    button->applyThemeClass("KSendFileWindowButton_Status");
    button->setIcon(KDrawHelper::loadIcon(iconName, window()));
    button->setIconSize(KLiteStyle::dpiScaledSize(20, 20));
    button->setAccessibleName(toolTip);

    auto *tip = new KLiteToolTip(parent);
    tip->applyThemeClass("KSendFileWindow_CopyFileTooltip");
    tip->setPopupDirection(KLitePopupWidget::PopupAbove);
    tip->setShowArrow(true);
    button->installEventFilter(new CopyFileToButtonEventFilter(tip, button, toolTip));
    return button;
}

QWidget *SendFileButtonList::createSeparator(int indent)
{
    auto *separator = new Separator(Qt::Horizontal, 1, this);
    separator->applyThemeClass(separatorClass);
    separator->setContentsMargins(indent, 0, KLiteStyle::dpiScaledInt(24), 0);
    return separator;
}
