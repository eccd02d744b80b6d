/*
 * Turns a few typed parameters into named calls to the cloud service and, for cancelling a share
 * and for metadata queries, into arguments that the caller sends itself. The request functions
 * hand the receiver and a slot name to callServiceOrFail and return the id it gives, so the answer
 * arrives later in that slot. Nothing is kept between calls.
 */
#include "share/procedures/share_requests.h"

namespace KNuvShare {

QString requestShareInfo(const QString &fileId, QObject *receiver)
{
    return callServiceOrFail("getShareInfoByIdV5", {{"id", fileId}}, receiver,
                             "slot_getShareInfoByIdV5");
}

QString requestOnlineCount(const QString &fileId, QObject *receiver)
{
    return callServiceOrFail("getCollaboratorsOnlineCount", {{"fileId", fileId}, {"limit", "5"}},
                             receiver, "slot_getCollaboratorsOnlineCount");
}

QString requestCompanyRanges(const QString &groupId, QObject *receiver)
{
    return callServiceOrFail("getCompanyPermissionRanges", {{"groupId", groupId}}, receiver,
                             "slot_getCompanyPermissionRanges");
}

QString requestCollaborationSwitch(const QString &linkId, bool on, QObject *receiver,
                                   const QString &replySlot)
{
    // Empty settings stay as they are.
    const ServiceArguments arguments = {
        {"linkId", linkId},
        {"range", ""},
        {"permission", ""},
        {"status", ""},
        {"cooperationStatus", on ? "collaboration_on" : "collaboration_off"},
    };
    return callServiceOrFail("setupLinkPermissionV5", arguments, receiver, replySlot);
}

// Takes the user id that KZephUtil reports now, so a request that is kept for later still carries
// the old one.
nuv::zeph::CancelFileShareArg cancelShareRequest(const QString &fileId, const QString &groupId)
{
    nuv::zeph::CancelFileShareArg request;
    request.userId = KZephUtil::instance()->getUserId().toStdString();
    request.groupId = groupId.toStdString();
    request.fileId = fileId.toStdString();
    return request;
}

// Empty texts and false flags are left out instead of being sent as "" or "false". With just
// fileId and withLink set, the result has four entries: fileId, bizSource, reqKeyExtend and
// widthLink.
ServiceArguments MetaDataQuery::arguments() const
{
    ServiceArguments arguments = {
        {"fileId", fileId}, {"bizSource", "newshare2022"}, {"reqKeyExtend", "newshare2022"}};
    if (!from.isEmpty())
        arguments["from"] = from;
    if (!include.isEmpty())
        arguments["include"] = include;
    if (review)
        arguments["review"] = "true";
    // The service spells it this way.
    if (withLink)
        arguments["widthLink"] = "true";
    if (bGetCooperationFlag)
        arguments["bGetCooperationFlag"] = "true";
    return arguments;
}

} // namespace KNuvShare
