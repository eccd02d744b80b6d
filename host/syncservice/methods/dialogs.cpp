// Dialogs of the suite's sync client. This service shows none of them, but notes each in the
// profile's journal "dialogs".

#include "syncservice/service.h"

#include <pelo/profile.h>

namespace syncservice {
namespace {

// The handlers below all end here. The arguments are recorded whole as a nested object, and the
// client gets a plain "ok" without data, so it cannot tell that no dialog appeared.
Answer note(const QString &dialog, const Arguments &arguments)
{
    pelo::profile::appendRecord("dialogs", {{"dialog", dialog}, {"arguments", toJson(arguments)}});
    return respond();
}

Answer showSentToShareFolder(Service &, const Arguments &arguments)
{
    return note("sentToShareFolder", arguments);
}

Answer showOpenPrivateFolder(Service &, const Arguments &arguments)
{
    return note("openPrivateFolder", arguments);
}

Answer showZephBubble(Service &, const Arguments &arguments)
{
    return note("bubble", arguments);
}

Answer showSendMyDevicePanel(Service &, const Arguments &arguments)
{
    return note("sendToMyDevice", arguments);
}

Answer simulateLinkCooperationNotify(Service &, const Arguments &arguments)
{
    return note("cooperationNotice", arguments);
}

// Takes a structure and returns nothing, so it is an outer method, unlike the others here. Its
// fields are copied into a map to give the record the same shape, and the answer from note() is
// dropped: the client gets an empty result without "ok".
void showFileShare(Service &, const nuv::zeph::ShowFileShareDlgArg &request)
{
    note("fileShare",
         {{"fileId", text(request.fileId)},
          {"groupId", text(request.groupId)},
          {"fileName", text(request.fileName)},
          {"filePath", text(request.filePath)},
          {"appName", text(request.appName)}});
}

Answer showIdentityVerification(Service &, const Arguments &arguments)
{
    return note("identityVerification", arguments);
}

Answer refreshRoamingBox(Service &, const Arguments &arguments)
{
    return note("roamingBoxChanged", arguments);
}

// The names in the journal differ from those of the methods: a call of "showSendMyDevicePanel" is
// found there as "sendToMyDevice". Whoever reads the journal depends on the latter.
const Methods methods = {
    {"showZephBubble", showZephBubble},
    {"showSendMyDevicePanel", showSendMyDevicePanel},
    {"simulateLinkCooperationNotify", simulateLinkCooperationNotify},
    {"showUserIdentityVerifyDialog", showIdentityVerification},
    {"notifyRoamingBoxChanged", refreshRoamingBox},
    {"showHasBeenSentToShareFolderDlg", showSentToShareFolder},
    {"showUserOpenPrivateFolder", showOpenPrivateFolder},
    {"showFileShareDlg", showFileShare},
};

} // namespace
} // namespace syncservice
