// The signed-in user's identity, and people's pictures.

#include "syncservice/server_json.h"
#include "syncservice/service.h"

#include <pelo/profile.h>

#include <QFileInfo>
#include <QSet>

namespace syncservice {
namespace {

using namespace nuv::zeph;

constexpr int largestThumbnail = 512;

Answer getUserIdentityInfo(Service &service, const Arguments &)
{
    service.cloud();
    return {{"verify_result", pelo::profile::value("account/verified").toBool() ? "1" : "0"}};
}

// For the real-name page.
Answer verifyUserIdentity(Service &service, const Arguments &arguments)
{
    service.cloud();
    if (arguments["name"].isEmpty())
        throw Refusal{"invalidArgument", "Enter your full name."};
    if (!pelo::profile::setValue("account/verified", true))
        throw Refusal{"serverError", "The verification could not be stored."};
    return respond();
}

void getUserThumbnail(Service &service, const GetUserThumbnailArg &request)
{
    const KCloudUserInfo user = service.user();
    std::vector<Thumbnails::Picture> pictures;
    QSet<QString> folders;
    for (const GetUserThumbnailArgEntry &entry : request.thumbnailItems) {
        const QString personId = text(entry.userId);
        const QString path = user.thumbnailPath(personId, entry.size);
        const bool isValid = !path.isEmpty() && !personId.contains('/') && entry.size > 0
            && entry.size <= largestThumbnail;
        if (!isValid)
            continue;
        if (const QString folder = QFileInfo(path).path(); !folders.contains(folder)) {
            pelo::profile::makeFolder(folder);
            folders.insert(folder);
        }
        pictures.push_back({entry, path});
    }
    Server &server = service.server();
    service.thumbnails().draw(std::move(pictures), [&server](const NotifyUserThumbnailArg &push) {
        server.push(thumbnailPush, encode(push));
    });
}

const Methods methods = {
    {"getUserIdentityInfo", getUserIdentityInfo},
    {"verifyUserIdentity", verifyUserIdentity},
    {"getUserThumbnail", getUserThumbnail},
};

} // namespace
} // namespace syncservice
