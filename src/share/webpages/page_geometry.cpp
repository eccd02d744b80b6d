#include "share/webpages/page_geometry.h"

#include "core/switches.h"

using namespace KCloudModuleUtil;

namespace {

struct DefaultSize
{
    ShareEnum::PageType type;
    QSize secondGeneration;
    QSize syncAssist;
    QSize oldest;
};

constexpr DefaultSize defaultSizes[] = {
    {ShareEnum::Page_PersonalCollaborationWeb, {360, 590}, {438, 505}, {540, 500}},
    {ShareEnum::Page_CollaborationList, {360, 560}, {438, 505}, {540, 500}},
    {ShareEnum::Page_Settings, {360, 474}, {438, 505}, {540, 500}},
    {ShareEnum::Page_ModifyPerm, {360, 194}, {438, 505}, {540, 500}},
    {ShareEnum::Page_InviteMember, {590, 502}, {590, 502}, {540, 500}},
    {ShareEnum::Page_VeskMember, {590, 502}, {590, 502}, {540, 500}},
    {ShareEnum::Page_RealName, {438, 582}, {438, 582}, {540, 500}},
    {ShareEnum::Page_Violations, {438, 427}, {438, 427}, {460, 424}},
    {ShareEnum::Page_CertificationForbidden, {438, 342}, {438, 505}, {540, 500}},
    {ShareEnum::Page_WeChat, {408, 372}, {408, 372}, {460, 424}},
    {ShareEnum::Page_QQ, {408, 372}, {408, 372}, {460, 424}},
    {ShareEnum::Page_QRCode, {408, 372}, {408, 372}, {460, 424}},
    {ShareEnum::Page_WaterMask, {438, 492}, {438, 492}, {540, 500}},
};
constexpr DefaultSize otherPages = {
    ShareEnum::Page_RefreshOnly, {360, 282}, {438, 505}, {540, 500}};

constexpr QMargins narrowMargins(16, 18, 16, 24);
constexpr QMargins wideMargins(24, 18, 24, 24);

} // namespace

bool isCollaborationPanel(ShareEnum::PageType type)
{
    return type == ShareEnum::Page_PersonalCollaborationWeb
        || type == ShareEnum::Page_CollaborationList || type == ShareEnum::Page_Settings
        || type == ShareEnum::Page_ModifyPerm;
}

QSize preloadedPageSize(ShareEnum::PageType type)
{
    const auto *found = std::find_if(std::begin(defaultSizes), std::end(defaultSizes),
                                     [type](const DefaultSize &row) { return row.type == type; });
    const DefaultSize &row = found == std::end(defaultSizes) ? otherPages : *found;
    if (isShareCoopV2())
        return row.secondGeneration;
    return isSyncAssistMode() ? row.syncAssist : row.oldest;
}

QMargins preloadedPageMargins(ShareEnum::PageType type)
{
    if (isShareCoopV2())
        return isCollaborationPanel(type) ? QMargins() : narrowMargins;
    const bool narrow =
        isSyncAssistMode() && isCollaborationPanel(type) && type != ShareEnum::Page_ModifyPerm;
    return narrow ? narrowMargins : wideMargins;
}

QSize preloadedPageSizeFor(ShareEnum::PageType type, const QSize &content)
{
    // The second generation leaves room for the wide margins, although it draws narrow ones.
    if (isShareCoopV2() && !isCollaborationPanel(type))
        return content.grownBy(wideMargins);
    return content.grownBy(preloadedPageMargins(type));
}

int collaborationPanelHeight(const QJsonObject &pageData, int maxRows)
{
    constexpr int rowHeight = 44;
    constexpr int listHeadingHeight = 52;

    const bool canShare = pageData.value("canShare").toBool();
    const int rows = qBound(0, pageData.value("link")["collaboratorsCount"].toInt(), maxRows);
    if (canShare)
        return 560 + rows * rowHeight;
    return 324 + rows * rowHeight + (rows > 0 ? listHeadingHeight : 0);
}
