#include "share/webpages/preload_data.h"

#include "core/skin.h"
#include "core/switches.h"
#include "share/webpages/page_geometry.h"
#include "usagereport/open_pane_timing_collector.h"

#include <ozmlite/widgets/lite_style.h>

using namespace KCloudModuleUtil;

namespace {

enum class Since { Always, SyncAssist, SecondGeneration };

struct Component
{
    ShareEnum::PageType type;
    const char *name;
    Since since;
};

constexpr Component components[] = {
    {ShareEnum::Page_MemberManager, "collaborators", Since::Always},
    {ShareEnum::Page_Setting, "settings", Since::Always},
    {ShareEnum::Page_PersonalCollaborationWeb, "share", Since::SyncAssist},
    {ShareEnum::Page_CollaborationList, "collaborators", Since::SyncAssist},
    {ShareEnum::Page_Settings, "settings", Since::SyncAssist},
    {ShareEnum::Page_ModifyPerm, "modifyPerm", Since::SecondGeneration},
    {ShareEnum::Page_InviteMember, "KPCMemberSelector", Since::SyncAssist},
    {ShareEnum::Page_RealName, "KPCCertification", Since::Always},
    {ShareEnum::Page_Violations, "KPCShareForbidden", Since::Always},
    {ShareEnum::Page_CertificationForbidden, "KPCCertificationForbidden", Since::SecondGeneration},
    {ShareEnum::Page_WeChat, "KShareCode", Since::Always},
    {ShareEnum::Page_QQ, "KShareCode", Since::Always},
    {ShareEnum::Page_QRCode, "KShareCode", Since::Always},
    {ShareEnum::Page_VeskMember, "KPCMemberSelector", Since::Always},
    {ShareEnum::Page_WaterMask, "KPCWaterMarkSetting", Since::Always},
};

bool isAvailable(Since since)
{
    return since == Since::Always || isShareCoopV2()
        || (since == Since::SyncAssist && isSyncAssistMode());
}

QString pageComponentName(ShareEnum::PageType type)
{
    for (const Component &component : components) {
        if (component.type == type && isAvailable(component.since))
            return component.name;
    }
    return "";
}

// The start of nearly every object. Cloud pages expect the light skin as "write".
QJsonObject componentData(ShareEnum::PageType type, const QString &nameKey,
                          const PreloadSubject &subject)
{
    return {{"fid", subject.fileId.toLongLong()},
            {nameKey, pageComponentName(type)},
            {"skin", KNuvCloudSkin::instance()->isDarkSkin() ? "dark" : "write"}};
}

void appendTraceInfo(QJsonObject &data)
{
    const KOpenPaneTimingCollector *timing = KOpenPaneTimingCollector::instance();
    if (timing->startTime() == 0 || timing->traceId().isEmpty())
        return;
    data.insert("startTime", QString::number(timing->startTime()));
    data.insert("traceId", timing->traceId());
    data.insert("interruptTime", QString::number(timing->interruptTime()));
    data.insert("alreadyShared", timing->isAlreadyShared() ? "1" : "0");
}

// A list that would not fit on the screen keeps a single row.
QSize collaboratorsPageSize(const QJsonObject &pageData, int screenHeight, bool &heightOverflow)
{
    const int full = collaborationPanelHeight(pageData);
    const int cut = collaborationPanelHeight(pageData, 1);
    heightOverflow = cut < full && KLiteStyle::dpiScaled(full) > screenHeight;
    return KLiteStyle::dpiScaledSize(360, heightOverflow ? cut : full);
}

QJsonObject panelData(ShareEnum::PageType type, const PreloadSubject &subject,
                      const QJsonObject &pageData, int screenHeight)
{
    QJsonObject data;
    if (isAvailable(Since::SyncAssist))
        data = componentData(type, "page", subject);
    if (isShareCoopV2())
        data.insert("from", subject.opSource);
    if (type != ShareEnum::Page_PersonalCollaborationWeb)
        return data;

    if (isShareCoopV2()) {
        bool heightOverflow = false;
        const QSize size = collaboratorsPageSize(pageData, screenHeight, heightOverflow);
        data.insert("clientPreloadData", subject.webPageData);
        data.insert("pageHight", size.height());
        data.insert("pageWidth", size.width());
        data.insert("heightOverflow", heightOverflow);
    }
    appendTraceInfo(data);
    return data;
}

void appendShareCode(QJsonObject &data, ShareEnum::PageType type, const QJsonObject &link,
                     bool canShare)
{
    data.insert("codeType", type == ShareEnum::Page_WeChat ? "MiniCode" : "QrCode");
    data.insert("permission", link.value("permission") == "write" ? "w" : "r");
    if (type != ShareEnum::Page_WeChat)
        data.insert("scanType", type == ShareEnum::Page_QQ ? "qq" : "scanCode");
    if (link.value("status") == "close")
        data.insert("hasPerm", canShare ? "1" : "0");
}

// Empty for a page type that is no share component.
QJsonObject shareComponentData(ShareEnum::PageType type, const PreloadSubject &subject,
                               const QJsonObject &pageData)
{
    QJsonObject data = componentData(type, "type", subject);
    const QJsonObject link = subject.webPageData.value("link").toObject();

    switch (type) {
    case ShareEnum::Page_InviteMember:
        data.insert("refresh", true);
        return isSyncAssistMode() ? data : QJsonObject();
    case ShareEnum::Page_RealName:
        data.remove("fid");
        return data;
    case ShareEnum::Page_Violations:
        return data;
    case ShareEnum::Page_CertificationForbidden:
        data.insert("codeType", link.value("codeType").toString());
        data.insert("forbiddenMsg", link.value("forbiddenMsg").toString());
        return data;
    case ShareEnum::Page_WeChat:
    case ShareEnum::Page_QQ:
    case ShareEnum::Page_QRCode:
        appendShareCode(data, type, link, pageData.value("canShare").toBool());
        [[fallthrough]];
    case ShareEnum::Page_VeskMember:
    case ShareEnum::Page_WaterMask:
        data.insert("groupid", subject.groupId.toLongLong());
        return data;
    default:
        return {};
    }
}

} // namespace

QJsonObject buildClientPreloadData(ShareEnum::PageType type, const PreloadSubject &subject,
                                   const QJsonObject &pageData, int screenHeight)
{
    QJsonObject data;
    if (type == ShareEnum::Page_MemberManager || type == ShareEnum::Page_Setting) {
        data = componentData(type, "tab", subject);
        data.insert("showCollsMenu", 1);
    } else if (isCollaborationPanel(type)) {
        data = panelData(type, subject, pageData, screenHeight);
    } else {
        data = shareComponentData(type, subject, pageData);
    }
    data.insert("options", subject.options);
    return data;
}
