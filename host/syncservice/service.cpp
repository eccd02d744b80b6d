#include "syncservice/service.h"

#include <pelo/profile.h>

namespace syncservice {

KCloudUserInfo Service::user() const
{
    KCloudUserInfo user = KCloudUserInfo::current();
    if (!user.valid)
        throw Refusal{"userNotLogin", "Sign in first."};
    return user;
}

bool Service::isOffline() const
{
    return pelo::profile::value("syncService/offline").toBool();
}

CloudStore &Service::cloud()
{
    user();
    if (isOffline())
        throw Refusal{"serverError", "The server cannot be reached.",
                      nuv::zeph::stateServerUnreachable};
    return m_store;
}

} // namespace syncservice
