#pragma once

#include <QString>

// Edition switches. One that the edition does not name is off and has no items.
namespace pelo::kcmc {

bool support(const QString &name);
bool boolValue(const QString &name, const QString &item);
QString value(const QString &name, const QString &item);

} // namespace pelo::kcmc
