#pragma once

#include "zephclient/service_call.h"

// Requests that several procedures send. Each returns its id and is always answered: unless a slot
// is named, in the receiver's slot that is called after the method.
namespace KNuvShare {

// slot_getShareInfoByIdV5
QString requestShareInfo(const QString &fileId, QObject *receiver);
// slot_getCollaboratorsOnlineCount
QString requestOnlineCount(const QString &fileId, QObject *receiver);
// slot_getCompanyPermissionRanges
QString requestCompanyRanges(const QString &groupId, QObject *receiver);
QString requestCollaborationSwitch(const QString &linkId, bool on, QObject *receiver,
                                   const QString &replySlot);

// The argument of "cancelFileShare".
nuv::zeph::CancelFileShareArg cancelShareRequest(const QString &fileId, const QString &groupId);

// What the server is to tell about a file.
struct MetaDataQuery
{
    QString fileId;
    QString from;
    QString include;
    bool review = false;
    bool withLink = false;
    bool bGetCooperationFlag = false;

    ServiceArguments arguments() const;
};

} // namespace KNuvShare
