#include "syncservice/service.h"

#include <pelo/profile.h>

namespace syncservice {
namespace {

[[noreturn]] void refuseSignedOut()
{
    throw Refusal{"userNotLogin", "Sign in first."};
}

} // namespace

KCloudUserInfo Service::user() const
{
    KCloudUserInfo user = KCloudUserInfo::current();
    if (!user.valid)
        refuseSignedOut();
    return user;
}

bool Service::isOffline() const
{
    return pelo::profile::value("syncService/offline").toBool();
}

CloudStore &Service::cloud()
{
    // Without a copy of the record, which most requests do not need.
    if (!KCloudUserInfo::isSignedIn())
        refuseSignedOut();
    if (isOffline())
        throw Refusal{"serverError", "The server cannot be reached.",
                      nuv::zeph::stateServerUnreachable};
    return m_store;
}

} // namespace syncservice
