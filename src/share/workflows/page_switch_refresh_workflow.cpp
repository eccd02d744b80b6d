/*
 * Turns page actions into share links or into web pages for the dialog to show. doWorkFlow stores
 * the action; for a cloud file it fetches the metadata before doPageAction dispatches, while a
 * page jump skips that step. Enabling and resetting go through EnableShareLink or an upload and
 * the inherited link handling. The other actions build an address from the trigger data and end in
 * emitPage. If the trigger data has no file id or there is no base address, they end without a
 * page.
 */
#include "share/workflows/page_switch_refresh_workflow.h"

#include "core/switches.h"
#include "share/common/file_id.h"
#include "share/common/toast_data.h"
#include "share/procedures/share_urls.h"
#include "share/workflows/web_addresses.h"
#include "share/workflows/workflow_output.h"

using namespace WorkFlowOutput;
using KNuvShare::enumToString;
using KNuvShare::isCloudFileId;
using KNuvShare::stringToEnum;
using ShareWebAddress::Family;
using WorkFlow = KNuvSharePageSwitchRefreshWorkFlow;

namespace {

constexpr auto toastWithoutIcon = ToastType(-1);

// The pages that show a code to scan.
struct CodePage
{
    ShareEnum::PageAction action;
    const char *jumpName;
    ShareEnum::PageType page;
    const char *codeQuery;
};

// doShareCode searches this table by action and doPageJump by jumpName, so a code page can be
// reached either way.
constexpr CodePage codePages[] = {
    {ShareEnum::Action_Wechat, "wechat", ShareEnum::Page_WeChat, "&codeType=MiniCode"},
    {ShareEnum::Action_QQ, "qq", ShareEnum::Page_QQ, "&codeType=QrCode&scanType=qq"},
    {ShareEnum::Action_QRCode, "scan", ShareEnum::Page_QRCode,
     "&codeType=QrCode&scanType=scanCode"},
};

// Selects how jumpAddress builds the address. None yields an empty one, so such a jump has a page
// key but no web address.
enum class Site { None, Panel, Components, V3Common, EitherFamily };

struct Jump
{
    const char *name;
    ShareEnum::PageType page;
    Site site;
    // The panel's page, or the type of a component.
    const char *target;
};

// target may be nullptr only in a row with Site::None, the one case in which jumpAddress does not
// read it.
constexpr Jump jumps[] = {
    {"member", ShareEnum::Page_VeskMember, Site::Components, "KPCMemberSelector"},
    {"cancelshare", ShareEnum::Page_Cancel, Site::None, nullptr},
    {"waterMask", ShareEnum::Page_WaterMask, Site::EitherFamily, "KPCWaterMarkSetting"},
    {"members", ShareEnum::Page_CollaborationList, Site::Panel, "collaborators"},
    {"settings", ShareEnum::Page_Settings, Site::Panel, "settings"},
    {"modifyPerm", ShareEnum::Page_ModifyPerm, Site::Panel, "modifyPerm"},
    {"inviteMember", ShareEnum::Page_InviteMember, Site::V3Common, "KPCMemberSelector"},
    {"share", ShareEnum::Page_PersonalCollaborationWeb, Site::Panel, "share"},
    {"violations", ShareEnum::Page_Violations, Site::V3Common, "KPCShareForbidden"},
};

// The column is passed as a pointer to member, so one function serves both tables. A QString value
// is compared with a const char column by its text, case included; a plain char pointer as value
// would compare addresses instead. The first match wins, and nullptr means that no row matches.
template<typename Row, size_t size, typename Field, typename Value>
const Row *findRow(const Row (&table)[size], Field Row::*field, const Value &value)
{
    const Row *row =
        std::find_if(table, table + size, [&](const Row &each) { return value == each.*field; });
    return row == table + size ? nullptr : row;
}

QString jumpAddress(const Jump &jump, const QString &fileId, Family family)
{
    switch (jump.site) {
    case Site::None:
        break;
    case Site::Panel:
        // For "members" the query is source=newsharev3&fid=%1&page=collaborators. The %1 is still
        // open here, and the file id is passed beside it.
        return ShareWebAddress::filePage(
            "shareV3", QString("source=newsharev3&fid=%1&page=") + jump.target, fileId);
    case Site::Components:
        return ShareWebAddress::fileComponent(Family::Components, fileId, jump.target);
    case Site::V3Common:
        return ShareWebAddress::fileComponent(Family::V3Common, fileId, jump.target);
    // Only this case uses the family worked out by the caller; the two component cases above fix
    // their own.
    case Site::EitherFamily:
        return ShareWebAddress::fileComponent(family, fileId, jump.target);
    }
    return {};
}

} // namespace

WorkFlow::KNuvSharePageSwitchRefreshWorkFlow(QObject *parent)
    : KNuvShareLinkWorkFlowBase(ShareEnum::PageSwitchRefresh, parent)
{
}

void WorkFlow::doWorkFlow()
{
    m_pageAction = stringToEnum<ShareEnum::PageAction>(textParam("action"));
    switch (m_pageAction) {
    case ShareEnum::Action_OpenShare:
    case ShareEnum::Action_ResetLink:
    case ShareEnum::Action_MemberManager:
    case ShareEnum::Action_Setting:
    case ShareEnum::Action_Wechat:
    case ShareEnum::Action_QQ:
    case ShareEnum::Action_QRCode:
        // A file without a cloud id skips the metadata step. For Action_OpenShare this leads to
        // the upload in doOpenShare.
        if (!isCloudFileId(textParam("fileId")))
            return doPageAction();
        m_params["include"] = "group";
        return startStep(ShareEnum::GetMetaData, &WorkFlow::slot_getMetaDataFinished);
    case ShareEnum::Action_PageJump:
        return doPageJump();
    default:
        break;
    }
}

void WorkFlow::slot_getMetaDataFinished(bool ok, const QString &result)
{
    takeResult(result);
    if (!ok) {
        emit sig_dataChanged(false, m_out);
        return;
    }
    // Stored before doPageAction runs, so that whatever it starts or builds from m_params has the
    // id. If the metadata has no corpId, an earlier value stays.
    const QJsonObject data = dataOf(m_out);
    if (data.contains("corpId"))
        m_params["corpId"] = data["corpId"];
    doPageAction();
}

void WorkFlow::doPageAction()
{
    switch (m_pageAction) {
    case ShareEnum::Action_OpenShare:
        return doOpenShare();
    case ShareEnum::Action_ResetLink:
        // Resetting is the same step as enabling, with this flag set beforehand, and both finish
        // in the same slot.
        m_params["reset"] = true;
        return startStep(ShareEnum::EnableShareLink, &WorkFlow::slot_enableShareLinkFinished);
    case ShareEnum::Action_MemberManager:
        return doSettingsTab(ShareEnum::Page_MemberManager, "collaborators");
    case ShareEnum::Action_Setting:
        return doSettingsTab(ShareEnum::Page_Setting, "settings");
    case ShareEnum::Action_Wechat:
    case ShareEnum::Action_QQ:
    case ShareEnum::Action_QRCode:
        return doShareCode(m_pageAction);
    default:
        break;
    }
}

void WorkFlow::doOpenShare()
{
    if (isCloudFileId(textParam("fileId")))
        startStep(ShareEnum::EnableShareLink, &WorkFlow::slot_enableShareLinkFinished);
    else
        startMakeShareUpload();
}

void WorkFlow::slot_enableShareLinkFinished(bool ok, const QString &result)
{
    takeLinkResult(result);
    // Has to stand between the two calls: takeLinkResult fills m_out and emitLinkResult sends it.
    if (KCloudModuleUtil::isSyncAssistMode())
        m_out["cloudDocumentOpenShare"] = true;
    emitLinkResult(ok);
}

void WorkFlow::doSettingsTab(ShareEnum::PageType page, const QString &tab)
{
    const QString fileId = addressedFileId();
    if (fileId.isEmpty())
        return;
    emitPage(m_pageAction, enumToString(page),
             webPage(ShareWebAddress::filePage("newSettings", "fid=%1&tab=" + tab, fileId)));
}

void KNuvSharePageSwitchRefreshWorkFlow::doShareCode(ShareEnum::PageAction action)
{
    const QJsonObject data = triggerData();
    const bool isExpired = data["expired"].toBool();
    const auto neededFirst = stringToEnum<ShareEnum::PageAction>(data["action"].toString());
    const bool hasNoLink = neededFirst == ShareEnum::Action_OpenShare;
    // The trigger data can name an action that has to come before a code is shown. In that case,
    // or when the link has expired, a toast is emitted as a failure and no page opens. For
    // example, Action_ResetLink with expired true gives the expiry text as an error, while
    // Action_OpenShare with expired false gives the invitation to enable sharing, without the
    // error type.
    if (hasNoLink || neededFirst == ShareEnum::Action_ResetLink || isExpired) {
        const QString text = hasNoLink
            ? tr("Enable cloud document sharing to make working together more efficient.")
            : tr("The document sharing link has expired.");
        QJsonObject toast =
            KNuvShare::toastData(isExpired ? ToastType::Error : toastWithoutIcon, text);
        toast["clickText"] = data["clickText"].toString();
        // The trigger carries the action that is needed first, whereas servedAction below names
        // the code action that was asked for.
        toast["trigger"] = QJsonObject{{"action", data["action"].toString()}, {"data", data}};
        emit sig_dataChanged(false, servedAction(action, false, m_params, {{"toast", toast}}));
        return;
    }

    const QString fileId = addressedFileId();
    if (fileId.isEmpty())
        return;
    // findRow's result is used without a null test, so each action passed in needs a row in
    // codePages. doPageAction passes three that have one, and doPageJump passes the action of a
    // row it has found.
    const CodePage &code = *findRow(codePages, &CodePage::action, action);
    const Family family = ShareWebAddress::familyInSyncAssist(m_params);
    // Each addition begins with an ampersand and so relies on an address that already has a query.
    // For QQ with write permission and canShare, the additions are
    // &codeType=QrCode&scanType=qq&permission=w&hasPerm=1. A permission other than write or read
    // adds nothing.
    QString address = ShareWebAddress::fileComponent(family, fileId, "KShareCode") + code.codeQuery;
    if (data["permission"] == "write")
        address += "&permission=w";
    else if (data["permission"] == "read")
        address += "&permission=r";
    if (flagParam("canShare"))
        address += "&hasPerm=1";
    emitPage(action, enumToString(code.page), webPage(address));
}

void WorkFlow::doPageJump()
{
    const QString fileId = addressedFileId();
    const QString next = triggerData().value("nextPage").toString();
    if (fileId.isEmpty() || next.isEmpty())
        return;
    // A jump to a code page goes through the same link checks as a direct request, and its output
    // names the code's action instead of Action_PageJump.
    if (const CodePage *code = findRow(codePages, &CodePage::jumpName, next))
        return doShareCode(code->action);

    // Any other name is taken for the key of a page.
    QString pageKey = next;
    QJsonObject data;
    if (const Jump *jump = findRow(jumps, &Jump::name, next)) {
        pageKey = enumToString(jump->page);
        data = webPage(jumpAddress(*jump, fileId, ShareWebAddress::familyInSyncAssist(m_params)));
    }

    // Comes after the table lookup because that assigns data as a whole and would drop options set
    // earlier. The options are passed on complete; only a centred position also changes the window
    // style here.
    const QJsonObject options = triggerData().value("options").toObject();
    if (!options.isEmpty())
        data["options"] = options;
    if (options["position"] == "center")
        data["windowStyle"] = QJsonObject{{"analogPopupStyle", false}};
    emitPage(ShareEnum::Action_PageJump, pageKey, data);
}

QString WorkFlow::addressedFileId() const
{
    // An unset base address also gives an empty id, so one emptiness test in the callers covers
    // both cases.
    if (getOnlineDocsBaseUrl().isEmpty())
        return {};
    // This is fileid from the trigger data, not the fileId parameter that doWorkFlow and
    // doOpenShare test for a cloud id.
    return triggerData().value("fileid").toString();
}

void WorkFlow::emitPage(ShareEnum::PageAction action, const QString &pageKey,
                        const QJsonObject &data)
{
    QJsonObject output = servedAction(action, true, m_params, data);
    output["page"] = pageKey;
    emit sig_dataChanged(true, output);
}
