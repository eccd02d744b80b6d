#include "share/pages/openshare/header.h"

#include "core/switches.h"
#include "share/pages/openshare/page_style.h"
#include "share/pages/widgets/page_controls.h"
#include "share/pages/widgets/plate_label.h"

using namespace PageControls;

namespace {

KLiteLabel *makeBadge(QWidget *parent, const QString &text, const char *themePart)
{
    auto *badge = new KCooperationStatusLabel(text, parent);
    badge->applyThemeClass(OpenShare::theme(themePart));
    badge->setAlignment(Qt::AlignCenter);
    badge->setContentsMargins(px(6, 0, 6, 0));
    badge->setFixedSize(qMax(px(48), badge->sizeHint().width()), px(24));
    badge->hide();
    return badge;
}

} // namespace

OpenShareHeader::OpenShareHeader(QWidget *parent, bool canConvert)
    : QWidget(parent)
{
    m_titleBar = createTitleBar();
    m_titleBar->hide();

    m_cooperationLabel = new KLiteLabel(this);
    m_cooperationLabel->setFixedHeight(px(26));
    OpenShare::setSpyName(m_cooperationLabel, "lbl_cooperation");
    QHBoxLayout *row = makeRow(nullptr, {12, 0, 0, 0}, 6);
    row->addWidget(m_cooperationLabel);
    if (canConvert)
        row->addWidget(createConvertTip());
    if (KCloudModuleUtil::isSyncAssistMode())
        row->addStretch();
    else
        addStatus(row);

    QVBoxLayout *column = makeColumn(this, {}, 4);
    column->addWidget(m_titleBar);
    column->addSpacing(px(4));
    column->addLayout(row);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QWidget *OpenShareHeader::createTitleBar()
{
    auto *bar = new QWidget(this);
    m_titleLabel = new KLiteLabel(OpenShare::tr("share"), bar);
    m_titleLabel->setFixedHeight(px(24));
    KLiteButton *close = makePlateCloseButton(bar);
    connect(close, &KLiteButton::clicked, this, &OpenShareHeader::closeClicked);

    QHBoxLayout *row = makeRow(bar, {12, 0, 0, 0});
    row->addWidget(m_titleLabel, 1);
    row->addWidget(close);
    return bar;
}

QWidget *OpenShareHeader::createConvertTip()
{
    KLiteButton *tip = makeButton(this, OpenShare::theme("CooperationTipsButton"),
                                  OpenShare::tr("Convert to online document"));
    OpenShare::setSpyName(tip, "lbl_cooperation_tips");
    tip->setFixedHeight(px(18));
    tip->setMinimumWidth(px(76));
    tip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    tip->setFocusPolicy(Qt::NoFocus);
    return tip;
}

void OpenShareHeader::addStatus(QHBoxLayout *row)
{
    m_notOpenBadge = makeBadge(this, OpenShare::tr("not open"), "cooperationStatusUnopened");
    m_openedBadge = makeBadge(this, OpenShare::tr("opened"), "cooperationStatusOpened");

    m_settingButton =
        makeButton(this, "sharePageContentSettingButtonTheme", OpenShare::tr("setting"));
    setIcon(m_settingButton, "share_setting", 16);
    m_settingButton->setContentsMargins(px(4, 0, 4, 0));
    m_settingButton->setFixedHeight(px(26));
    m_settingButton->hide();
    connect(m_settingButton, &KLiteButton::clicked, this, &OpenShareHeader::settingClicked);

    row->addWidget(m_notOpenBadge);
    row->addWidget(m_openedBadge);
    row->addStretch();
    row->addWidget(m_settingButton);
}

void OpenShareHeader::setAnalogPopupStyle(bool popup)
{
    if (!popup)
        m_titleBar->show();
    else if (m_settingButton)
        m_settingButton->setContentsMargins(px(6, 0, 6, 0));
}

void OpenShareHeader::setBadge(Badge badge)
{
    if (!m_openedBadge)
        return;
    m_notOpenBadge->setVisible(badge == NotOpenBadge);
    m_openedBadge->setVisible(badge == OpenedBadge);
}

bool OpenShareHeader::showsOpenedBadge() const
{
    return m_openedBadge && !m_openedBadge->isHidden();
}

void OpenShareHeader::setSettingVisible(bool visible)
{
    if (m_settingButton)
        m_settingButton->setVisible(visible);
}

void OpenShareHeader::applySkin()
{
    OpenShare::styleCaption(m_titleLabel, KDrawHelper::Prop_Title);
    OpenShare::styleCaption(m_cooperationLabel, KDrawHelper::Prop_Text);
}
