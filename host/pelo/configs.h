#pragma once

#include <QVariant>

// The local configuration, which an administrator ships with an installation.
namespace pelo::configs {

constexpr unsigned installationScope = 37;

// A null value when the key is missing.
QVariant getValue(const QString &key, unsigned scope = installationScope);

} // namespace pelo::configs
