/*
 * Looks keys up below "localConfiguration/" in the profile, whatever the scope.
 */
#include "pelo/configs.h"

#include "pelo/profile.h"

QVariant pelo::configs::getValue(const QString &key, unsigned)
{
    return profile::value("localConfiguration/" + key).toVariant();
}
