/*
 * Builds the JSON that the share pages show, either for a local file without a link or for a cloud
 * file from collected service answers. For a cloud file, readAnswers first picks the sources into
 * members; writeFileInfo and writeLink then write their parts of the result and correct some of
 * those members. The page, the texts, the rights and the button are derived last. The order
 * matters, because later steps read the file name, creator name, company id and permission text
 * that earlier ones have set. Where a service answer and a parameter offer the same data, the
 * answer wins.
 */
#include "share/procedures/share_info_builder.h"

#include "core/conversions.h"
#include "core/isolated_text.h"
#include "core/page_browser.h"
#include "core/switches.h"
#include "share/common/elide.h"
#include "share/common/json_ids.h"
#include "share/common/type_tables.h"
#include "share/procedures/share_urls.h"
#include "usagereport/flow_events.h"
#include "zephclient/zeph_util.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>

#include <cmath>

using namespace KCloudModuleUtil;
using namespace KNuvShare;

namespace {

// Only marked for translation here; tr() translates at the point of use. The context named here
// has to be the one that the builder's tr() looks in, or the text stays untranslated.
constexpr const char *notSharedText =
    QT_TRANSLATE_NOOP("KNuvShareProcedureBase", "Share documents with others (not turned on)");
constexpr const char *enableSharingText =
    QT_TRANSLATE_NOOP("KNuvShareProcedureBase", "enable sharing");

// The order of the candidates is their priority. A value that is missing or not an object converts
// to an empty object and is passed over; with no candidate left, the result is empty.
QJsonObject firstNonEmpty(std::initializer_list<QJsonValue> candidates)
{
    for (const QJsonValue &candidate : candidates) {
        if (const QJsonObject object = candidate.toObject(); !object.isEmpty())
            return object;
    }
    return {};
}

QJsonObject button(const QString &text, ShareEnum::PageAction action)
{
    return {{"text", text}, {"name", "btn_share"}, {"action", enumToString(action)}};
}

// Seconds since 1970, truncated; 0, no expiry, for a time that is no number or lies beyond 64 bits.
qint64 expireTimeOf(const QJsonObject &link)
{
    // 1700000000.9 becomes 1700000000 before integerOf sees it; a value that is not a number is
    // handed over unchanged.
    const QJsonValue time = link["expire_time"];
    return integerOf(time.isDouble() ? QJsonValue(std::trunc(time.toDouble())) : time);
}

// A link that cannot write may grant something else on top of reading, such as "comment".
QString permissionOf(const QJsonObject &link, const QJsonObject &answers)
{
    const QString permission = link["link_permission"].toString();
    QJsonArray extras = link["ext_perm_list"].toArray();
    if (extras.isEmpty())
        extras = answers["link_resp"]["linkinfo"]["ext_perm_list"].toArray();
    // The first extra replaces the plain permission: "read" with ["comment"] gives "comment",
    // while "write" stays "write" whatever the list holds. The link's own list is preferred to the
    // one in "link_resp".
    return permission == "write" || extras.isEmpty() ? permission : extras.first().toString();
}

} // namespace

ShareInfoBuilder::ShareInfoBuilder(const QJsonObject &params, QJsonObject &out,
                                   const ThemedTextElider &nameElider)
    : m_params(params)
    , m_out(out)
    , m_nameElider(nameElider)
{
}

void ShareInfoBuilder::describeLocalFile(const QString &localPath)
{
    // For "report.v2.docx" the title is "report.v2", since completeBaseName drops only the last
    // suffix, while "fname" keeps the whole name.
    const QFileInfo file(localPath);
    m_out["text"] =
        QJsonObject{{"title", file.completeBaseName()}, {"share_context", tr(notSharedText)}};
    m_out["fileInfo"] = withEditingFlags({{"fname", file.fileName()}, {"localPath", localPath}});
    m_out["link"] =
        QJsonObject{{"link_url", isSyncAssistMode() ? QString() : getDomainUrl("marlo_api_spec")}};
    m_out["shareButton"] = button(tr(enableSharingText), ShareEnum::Action_OpenShare);
}

ShareEnum::PageType ShareInfoBuilder::describeCloudFile(const QJsonObject &answers)
{
    readAnswers(answers);
    const QJsonObject metadata =
        firstNonEmpty({answers["fileinfo"], answers["file_resp"]["fileinfo"]});
    // Without metadata the result gets no "fileInfo", "fileId" or "groupId", and the file name
    // from the parameters stays in force.
    if (!metadata.isEmpty())
        writeFileInfo(metadata);
    if (m_link.isEmpty())
        m_out["link"] = QJsonObject();
    else
        writeLink(answers);

    // From here on the members are final. texts() needs the permission text from writeLink, and
    // "corpId" may have been filled in there as well.
    const ShareEnum::PageType page = choosePage();
    m_out["text"] = texts();
    m_out["creator"] = m_creator;
    m_out["secreInfo"] = m_secureInfo;
    m_out["groupInfo"] = m_group;
    m_out["userAcl"] = m_rights;
    m_out["secureFile"] = isSecure();
    m_out["corpId"] = m_corpId;
    m_out["canShare"] = canShare();
    // A right that is missing counts as 0, so it is refused.
    m_out["canDownload"] = m_rights.value("download").toInt() == 1;
    m_out["shareButton"] = shareButton(page);
    return page;
}

void ShareInfoBuilder::readAnswers(const QJsonObject &answers)
{
    m_creator = firstNonEmpty({answers["creator"], m_params["creator"]});
    // Pages and workflows know this key by its misspelling.
    m_secureInfo = firstNonEmpty({answers["secureInfo"], m_params["secreInfo"]});
    m_group = firstNonEmpty({answers["groupinfo"], m_params["groupInfo"]});
    // "user_acl" is considered only in sync-assist mode; otherwise an empty value takes its place
    // and is passed over.
    m_rights =
        firstNonEmpty({answers["userAcl"], isSyncAssistMode() ? answers["user_acl"] : QJsonValue(),
                       m_params["userAcl"]});
    m_link =
        firstNonEmpty({answers["clink"], answers["linkinfo"], answers["file_resp"]["linkinfo"]});
    m_fileName = m_params["fileName"].toString();
    m_creatorName = m_creator.value("creatorName").toString();
    // May be empty for a file outside a company group; writeLink then falls back on the link's
    // company id.
    m_corpId = idText(m_group.value("corpid"));
}

void ShareInfoBuilder::writeFileInfo(const QJsonObject &metadata)
{
    // Metadata comes in two shapes, and "fileid" is preferred where both keys exist.
    const QString fileId = idTextOrZero(metadata[metadata.contains("fileid") ? "fileid" : "id"]);
    const QString groupId = idTextOrZero(metadata["groupid"]);
    // The service's name replaces the one from the parameters for the title and the suffix checks
    // that follow. "fileName" appears in the result only when the two differ.
    if (const QString name = metadata["fname"].toString(); name != m_fileName) {
        m_fileName = name;
        m_out["fileName"] = name;
    }
    QString creatorId = m_creator.value("creatorId").toString();
    // Id and name are replaced together, so that they describe the same person; a creator whose id
    // is known keeps both.
    if (creatorId.isEmpty()) {
        creatorId = idTextOrZero(metadata["creator"]["id"]);
        m_creatorName = metadata["creator"]["name"].toString();
    }

    m_out["fileInfo"] = withEditingFlags({{"fileid", fileId},
                                          {"groupid", groupId},
                                          {"fname", m_fileName},
                                          {"user_id", KZephUtil::instance()->getUserId()},
                                          {"owner_id", creatorId},
                                          {"owner_name", m_creatorName}});
    m_out["groupId"] = groupId;
    m_out["fileId"] = fileId;
}

void ShareInfoBuilder::writeLink(const QJsonObject &answers)
{
    QString status = m_link.value("status").toString();
    QString range = m_link.value("ranges").toString();
    QString permission = permissionOf(m_link, answers);
    const bool isReportedExpired = status == "expired";
    // "expired" is not passed on as a status; the link is described as open, and the original
    // value is remembered for the report at the end.
    if (isReportedExpired)
        status = "open";
    // For a secure file these fixed values override what the link says. It comes after the expiry
    // step so that "close" prevails, and the permission text then speaks of designated persons.
    if (isSecure()) {
        range = "anyone";
        status = "close";
        permission = "write";
    }
    // describeCloudFile writes m_corpId after this, so the fallback reaches the top level of the
    // result too.
    if (m_corpId.isEmpty())
        m_corpId = idTextOrZero(m_link.value("group_corpid"));
    m_permissionText = permissionText(status, range, permission);

    QJsonObject link = {
        {"link_url", linkUrl()},
        {"fname", QFileInfo(m_fileName).completeBaseName()},
        {"collaboration_switch", m_link.value("collaboration_switch")},
        {"permission_text", m_permissionText},
        {"corpId", m_corpId},
        {"status", status},
        {"range", range},
        {"permission", permission},
        {"downloadPerm", m_link.value("download_perm")},
        {"expirePeriod", m_link.value("expire_period")},
        {"expireTime", QString::number(expireTimeOf(m_link))},
    };
    if (hasExpired())
        link["expired"] = true;
    // The owner keys are left out when the link names no creator.
    if (const QJsonValue creator = m_link.value("creator"); creator.isObject()) {
        link["owner_id"] = idText(creator["id"]);
        link["owner_name"] = creator["name"].toString();
    }
    m_out["link"] = link;
    m_out["linkId"] = m_link.value("sid").toString();
    // Reported last because the event is given m_out, which must already hold the link and its id.
    if (isReportedExpired || hasExpired())
        ShareDataCollectEvents::reportShareFileShow("link_expired", m_out);
}

QJsonObject ShareInfoBuilder::withEditingFlags(QJsonObject fileInfo) const
{
    // A flag missing from the parameters becomes false, so both keys are present for local and
    // cloud files alike.
    fileInfo["isDocumentDirty"] = m_params["isDocumentDirty"].toBool();
    fileInfo["isNewCreateFile"] = m_params["newFile"].toBool();
    return fileInfo;
}

bool ShareInfoBuilder::isSecure() const
{
    return !m_secureInfo["secure_guid"].toString().isEmpty();
}

bool ShareInfoBuilder::hasExpired() const
{
    const qint64 expireTime = expireTimeOf(m_link);
    // 0 stands for no expiry, hence the lower bound. With an expiry of 1000, the link is still
    // valid at second 1000 and expired at 1001. The clock is read anew on every call.
    return expireTime >= 1 && expireTime < QDateTime::currentSecsSinceEpoch();
}

bool ShareInfoBuilder::canShare() const
{
    const KZephUtil *account = KZephUtil::instance();
    // A company account needs "manage_link", any other account "share"; the right counts only with
    // the value 1.
    const bool hasRight =
        m_rights[account->isCompanyAccount() ? "manage_link" : "share"].toInt() == 1;
    // Without a secure guid the right decides, except that a "read_member" of the group is
    // refused; a missing role does not refuse.
    if (!isSecure())
        return hasRight && m_group["userRole"] != "read_member";
    // For a secure file the right suffices only while there is no link. Once there is one, only
    // the user named in the secure information may share, and that user needs no right.
    return (hasRight && m_link.isEmpty())
        || account->getUserId() == idText(m_secureInfo["user_id"]);
}

QString ShareInfoBuilder::linkUrl() const
{
    // The value is then a message and not an address, so users of "link_url" cannot take it for a
    // URL without checking "expired".
    if (hasExpired())
        return tr("Document sharing link has expired");
    const QString site = getOnlineDocsBaseUrl();
    // Without the link's id, the media player's address would lead nowhere.
    const QString sid = m_link["sid"].toString();
    // A media file gets the player's address, built from the site and the link's id; if either is
    // missing, the link's own address is used.
    if (isMediaSuffix(QFileInfo(m_fileName).suffix()) && !site.isEmpty() && !sid.isEmpty())
        return QString("%1/view/media/l/%2").arg(site, sid);
    return m_link["link_url"].toString();
}

QString ShareInfoBuilder::permissionText(const QString &status, const QString &range,
                                         const QString &permission) const
{
    // A closed link ignores range and permission; only the file type chooses between "access" and
    // "read".
    if (status == "close") {
        return isEditableSuffix(QFileInfo(m_fileName).suffix())
            ? tr("Only designated persons can access")
            : tr("Only designated persons can read");
    }
    // Any range but "anyone" reads as the company, and any permission but "write" or "comment" as
    // reading. So "open", "anyone", "comment" gives "anyone" followed by "can comment".
    const QString who = range == "anyone" ? tr("anyone") : tr("Members of the company");
    if (permission == "write")
        return who + tr("can write");
    return who + (permission == "comment" ? tr("can comment") : tr("can read"));
}

ShareEnum::PageType ShareInfoBuilder::choosePage() const
{
    const bool isCompany = KZephUtil::instance()->isCompanyAccount();
    if (!isSyncAssistMode()) {
        // Tested before the account type, so someone who may not share an existing link gets the
        // receiving page in a company account too.
        if (!m_link.isEmpty() && !canShare())
            return ShareEnum::Page_ReceiveShare;
        if (isCompany)
            return ShareEnum::Page_CompanyShare;
        return m_link.isEmpty() ? ShareEnum::Page_NoShare : ShareEnum::Page_PersonalShare;
    }

    // In sync-assist mode an open collaboration switch outranks the requested page. With
    // "showCollaborationWeb" unset the result is Page_OpenShare for every account; the account
    // type matters only when it is set.
    if (m_link["collaboration_switch"] == "open") {
        if (!m_params["showCollaborationWeb"].toBool())
            return ShareEnum::Page_OpenShare;
        return isCompany ? ShareEnum::Page_CompanyShare : ShareEnum::Page_PersonalCollaborationWeb;
    }
    // With no open collaboration the caller's "pageType" decides, and without one the file counts
    // as not shared.
    const QString requested = m_params["pageType"].toString();
    return requested.isEmpty() ? ShareEnum::Page_NoShare
                               : stringToEnum<ShareEnum::PageType>(requested);
}

QJsonObject ShareInfoBuilder::texts() const
{
    QJsonObject text = {{"title", QFileInfo(m_fileName).completeBaseName()}};
    if (isSyncAssistMode())
        return text;
    // Those who may share, and files without a link, get a single line. A receiver gets the
    // three-part text below, which names the creator.
    if (m_link.isEmpty() || canShare()) {
        text["share_context"] =
            m_link.isEmpty() ? tr(notSharedText) : tr("is sharing a document with others");
        return text;
    }

    text["share_context"] = tr("file by");
    // Without a group the text ends in the link's permission; with one, it names the group
    // instead. Only in the group case is the creator's name shortened.
    if (const QString groupName = m_group["groupName"].toString(); groupName.isEmpty()) {
        text["share_context2"] = m_creatorName;
        text["share_context3"] = tr("Create, %1").arg(m_permissionText);
    } else {
        text["share_context2"] = m_nameElider.elided(m_creatorName);
        text["share_context3"] =
            tr("Create, only [%1] members have access")
                .arg(KCloudModuleUtil::isolated(m_nameElider.elided(groupName)));
    }
    return text;
}

QJsonObject ShareInfoBuilder::shareButton(ShareEnum::PageType page) const
{
    // The page is tested before the link's expiry, so a page without sharing offers to turn it on
    // whatever the link's state. In sync-assist mode only the action is given, without text or
    // name.
    if (page == ShareEnum::Page_Loading || page == ShareEnum::Page_NoShare) {
        if (isSyncAssistMode())
            return {{"action", enumToString(ShareEnum::Action_OpenShare)}};
        return button(tr(enableSharingText), ShareEnum::Action_OpenShare);
    }
    // Only someone who may share can reset an expired link; everybody else keeps the copy button.
    if (hasExpired() && canShare())
        return button(tr("reset link"), ShareEnum::Action_ResetLink);
    return button(tr("copy link"), ShareEnum::Action_CopyLink);
}
