#pragma once

#include <QJsonObject>
#include <QStringList>

// The theme's values in the form in which pages receive them.
namespace KCloudModuleUtil {

// The address under which the host serves an image of the skin. Segments are not escaped.
QString skinImagePath(const QStringList &segments);

// `tag` is the kind of value, such as "color". Empty for an unknown kind or a missing property.
QJsonObject themeValueForPage(const QString &tag, const QString &themeClass,
                              const QString &property);

} // namespace KCloudModuleUtil
