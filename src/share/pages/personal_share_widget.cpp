#include "share/pages/personal_share_widget.h"

#include "share/pages/widgets/collaborators_button.h"
#include "share/pages/widgets/page_controls.h"
#include "share/pages/widgets/permission_popup_widget.h"

#include <QFileInfo>
#include <QJsonArray>

using namespace PageControls;

namespace {

constexpr char permissionArrow[] =
    "share_permission_arrow;share_permission_arrow_hover;share_permission_arrow_down";
constexpr int permissionAreaHeight = 42;
// Fewer are all shown as avatars.
constexpr int fewestCounted = 5;

QString permissionOperation(const QString &permission, const QString &range, const QString &status)
{
    if (status == "close")
        return "permission_owner";
    if (permission == "read")
        return range == "anyone" ? "permission_public_read" : "permission_company_read";
    if (permission == "write")
        return range == "anyone" ? "permission_public_write" : "permission_company_write";
    return {};
}

} // namespace

KNuvSharePersonalShareWidget::KNuvSharePersonalShareWidget(const QString &name, QWidget *parent)
    : KNuvShareLinkPage(name, parent, ShareEnum::Action_CopyLink)
{
    createCollaboratorsButton();
    createPermissionArea();
    setApplicationsLive(true);
    setSendFileOffered(isSendFileSettingOn());
}

// An open popup would hide with the page, and tell a page that is already half destroyed.
KNuvSharePersonalShareWidget::~KNuvSharePersonalShareWidget()
{
    delete m_popup;
}

void KNuvSharePersonalShareWidget::createCollaboratorsButton()
{
    m_collaboratorsButton = new KNuvShareCollaboratorsButton(body());
    m_collaboratorsButton->applyThemeClass("sharePageCollaboratorButtonTheme");
    m_collaboratorsButton->setFixedHeight(px(24));
    m_collaboratorsButton->setSpacing(px(2));
    m_collaboratorsButton->setContentsMargins(px(4, 2, 4, 2));
    setArrow(m_collaboratorsButton, "share_collaborator_arrow");
    registerButton(m_collaboratorsButton, "btn_collaborators");
    setButtonAction(m_collaboratorsButton, ShareEnum::Action_MemberManager);
    connect(m_collaboratorsButton, &KLiteButton::clicked, this,
            &KNuvSharePersonalShareWidget::slot_collaboratorsClicked);
    textRow()->addWidget(m_collaboratorsButton);
}

void KNuvSharePersonalShareWidget::createPermissionArea()
{
    m_permissionArea = new QWidget(body());
    m_permissionArea->setFixedHeight(px(permissionAreaHeight));

    m_permissionButton = makeButton(m_permissionArea, "sharePagePermissionButtonTheme");
    m_permissionButton->setFixedHeight(px(22));
    m_permissionButton->setMinimumWidth(px(116));
    m_permissionButton->setMaximumWidth(px(300));
    m_permissionButton->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setArrow(m_permissionButton, permissionArrow);
    registerButton(m_permissionButton, "btn_permission");
    setButtonAction(m_permissionButton, ShareEnum::Action_SelectPermisson);
    connect(m_permissionButton, &KLiteButton::clicked, this,
            &KNuvSharePersonalShareWidget::slot_permissionBtnClicked);

    m_settingButton =
        makeButton(m_permissionArea, "sharePageShareSettingButtonTheme", tr("Setting"));
    setIcon(m_settingButton, "share_settings", 20);
    m_settingButton->setSpacing(px(2));
    m_settingButton->setContentsMargins(px(2, 2, 6, 2));
    registerButton(m_settingButton, "btn_setting");
    setButtonAction(m_settingButton, ShareEnum::Action_Setting);
    connect(m_settingButton, &KLiteButton::clicked, this,
            &KNuvSharePersonalShareWidget::slot_settingClicked);

    QHBoxLayout *row = makeRow(m_permissionArea, {0, 0, 0, 18});
    row->addWidget(m_permissionButton);
    row->addStretch();
    row->addWidget(m_settingButton);
    insertAboveLinkBox(m_permissionArea);
}

QSize KNuvSharePersonalShareWidget::pageSize() const
{
    return sizeFrom(276 - (m_permissionArea->isHidden() ? permissionAreaHeight : 0));
}

void KNuvSharePersonalShareWidget::textChanged(const QJsonObject &text)
{
    if (text.isEmpty())
        return;
    textLabel()->setText(text["share_context"].toString());
    setTitle(text["title"].toString());
}

void KNuvSharePersonalShareWidget::fileInfoChanged(const QJsonObject &fileInfo)
{
    KNuvShareLinkPage::fileInfoChanged(fileInfo);
    if (QFileInfo(fileInfo["fname"].toString()).suffix().toLower() != "form")
        return;
    m_collaboratorsButton->hide();
    m_permissionArea->hide();
    setSendFileOffered(false);
}

void KNuvSharePersonalShareWidget::collaboratorsChanged(const QJsonObject &collaborators)
{
    if (collaborators.isEmpty())
        return;
    const int count = collaborators["count"].toInt();
    m_collaboratorsButton->setText(count < fewestCounted ? QString()
                                                         : tr("total%1people").arg(count));

    // Reading a picture costs much more than its place in a list of thousands: only the button's
    // own are read, and one to tell that there are more.
    QList<QIcon> avatars;
    const QJsonArray list = collaborators["list"].toArray();
    for (auto person = list.begin();
         person != list.end() && avatars.size() <= KNuvShareCollaboratorsButton::mostAvatars;
         ++person) {
        // An icon made from a path is not null even when the file is missing.
        if (const QPixmap picture((*person)["icon"].toString()); !picture.isNull())
            avatars.append(picture);
    }
    if (!avatars.isEmpty())
        m_collaboratorsButton->setAvatars(avatars);
}

void KNuvSharePersonalShareWidget::linkChanged(const QJsonObject &link)
{
    if (link.isEmpty())
        return;
    m_linkStatus = link["status"].toString();
    m_expired = link["expired"].toBool();
    if (const QString permission = link["permission_text"].toString(); !permission.isEmpty())
        m_permissionButton->setText(permission);
    setLinkText(link["link_url"].toString());
    setLinkLive();
    setApplicationsLive(!m_expired);

    const bool closed = m_linkStatus == "close";
    for (KLiteButton *button : applicationButtons()) {
        if (button->objectName() != "btn_wechat")
            continue;
        button->setText(closed ? tr("Specify WeChat friends") : tr("wechat"));
        // The longer text may not fit below the icon.
        button->setToolTip(closed ? button->text() : QString());
    }
}

void KNuvSharePersonalShareWidget::permissionsChanged(const QJsonObject &permissions)
{
    if (permissions.isEmpty())
        return;
    if (!m_popup)
        createPopup();

    QList<PermissionChoice> choices;
    for (const QJsonValue entry : permissions["list"].toArray()) {
        choices.append({entry["text"].toString(), entry["range"].toString(),
                        entry["permission"].toString(), entry["status"].toString(),
                        entry["enable"].toBool()});
    }
    if (!choices.isEmpty()) {
        m_popup->setOptions(choices);
        m_popup->tickChoiceOf(m_pageData.value("link").toObject());
    }
    if (permissions["visible"].toBool())
        showPopup();
}

void KNuvSharePersonalShareWidget::createPopup()
{
    m_popup = new KPermissionPopupWidget(this);
    m_popup->setRelatedWindow(this);
    connect(m_popup, &KLitePopupWidget::aboutToShow, this,
            &KNuvSharePersonalShareWidget::slot_popupWidgetShow);
    connect(m_popup, &KLitePopupWidget::aboutToHide, this,
            &KNuvSharePersonalShareWidget::slot_popupWidgetHide);
    connect(m_popup, &KPermissionPopupWidget::sig_permissionChanged, this,
            &KNuvSharePersonalShareWidget::slot_permissionChanged);
}

// Just below the button, wherever the title row has left that.
void KNuvSharePersonalShareWidget::showPopup()
{
    m_popup->setAnchorOffset({0, px(1)});
    if (!m_popup->isVisible())
        m_popup->popup(m_permissionButton);
}

void KNuvSharePersonalShareWidget::slot_popupWidgetShow()
{
    // The last click may have been refused: only the link says what holds.
    m_popup->tickChoiceOf(m_pageData.value("link").toObject());
    setArrow(m_permissionButton, "share_permission_arrow_active");
}

void KNuvSharePersonalShareWidget::slot_popupWidgetHide()
{
    setArrow(m_permissionButton, permissionArrow);
}

void KNuvSharePersonalShareWidget::slot_permissionBtnClicked()
{
    if (m_popup)
        showPopup();
    else
        pageButtonTriggered(m_permissionButton);
}

void KNuvSharePersonalShareWidget::slot_permissionChanged(const QString &permission,
                                                          const QString &range,
                                                          const QString &status)
{
    pageActionTriggered(ShareEnum::Action_SetPermisson,
                        {{"permission", permission},
                         {"range", range},
                         {"status", status},
                         {"oriStatus", m_linkStatus}});
    reportClick(permissionOperation(permission, range, status));
}

void KNuvSharePersonalShareWidget::slot_collaboratorsClicked()
{
    pageButtonTriggered(m_collaboratorsButton, m_pageData.value("fileInfo").toObject());
    reportClick("click_added");
}

void KNuvSharePersonalShareWidget::slot_settingClicked()
{
    pageButtonTriggered(m_settingButton, m_pageData.value("fileInfo").toObject());
    reportClick("click_file_setting");
}

void KNuvSharePersonalShareWidget::slot_shareClicked()
{
    pageButtonTriggered(shareButton(), copyLinkData());
    reportClick(m_expired ? "openlink" : "click_copylink");
}

QJsonObject KNuvSharePersonalShareWidget::applicationClickData() const
{
    QJsonObject data = sharedFileData();
    if (m_pageData.contains("link"))
        data.insert("expired", m_pageData["link"]["expired"].toBool());
    return data;
}

void KNuvSharePersonalShareWidget::handleLinkToastAction(const QString &action, const QJsonObject &)
{
    if (action == KNuvShare::enumToString(ShareEnum::Action_OpenShare))
        emit sig_dcInfoReport("link_expired", "click", "click_toast_openlink");
}
