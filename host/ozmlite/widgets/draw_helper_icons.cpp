#include "draw_helper.h"

#include "lite_skin.h"
#include "theme_data.h"
#include "theme_icon_engine.h"

#include <QFileInfo>

namespace KDrawHelper {
namespace {

constexpr char iconColorClassProperty[] = "iconColorClass";

QString iconColorClass(const QObject *context)
{
    for (; context; context = context->parent()) {
        const QVariant colorClass = context->property(iconColorClassProperty);
        if (colorClass.isValid())
            return colorClass.toString();
    }
    return {};
}

} // namespace

QIcon loadIcon(const QString &names, const QObject *context, int dimension)
{
    const QStringList list = names.split(';');
    if (!KThemeIconEngine::exists(list.first()))
        return {};
    return QIcon(new KThemeIconEngine(list, iconColorClass(context), dimension));
}

QIcon loadIcon(const QFileInfo &file)
{
    return file.isDir() ? loadFileIconByType("folder") : loadFileIconBySuffix(file.suffix());
}

QIcon loadFileIconBySuffix(const QString &suffix)
{
    const QJsonObject types = KLiteSkin::instance()->propertySource()->properties("FileTypes");
    for (auto type = types.begin(); type != types.end(); ++type) {
        const QStringList suffixes = type->toObject().value("suffixes").toString().split(' ');
        if (suffixes.contains(suffix, Qt::CaseInsensitive))
            return loadFileIconByType(type.key());
    }
    return {};
}

QIcon loadFileIconByType(const QString &type)
{
    return loadIcon("filetype_" + type);
}

bool regIconColorGroup(QObject *owner, const QString &group)
{
    const QString colorClass = group + "_IconColor";
    if (!owner || !hasThemeClass(colorClass))
        return false;
    owner->setProperty(iconColorClassProperty, colorClass);
    return true;
}

} // namespace KDrawHelper
