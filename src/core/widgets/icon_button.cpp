#include "core/widgets/icon_button.h"

#include "core/conversions.h"

#include <ozmlite/widgets/kuiopt.h>

namespace knuvcloudmodule {

KIconButton::KIconButton(QWidget *parent)
    : KLiteButton(parent, CustomSize)
    , m_defaultThemeClass(KCloudModuleUtil::stripNamespace(staticMetaObject.className()))
{
}

QSize KIconButton::sizeHint() const
{
    using kuiopt::operator+;
    const QSize iconHint = iconSize() + contentsMargins();
    if (text().isEmpty())
        return iconHint;

    QSize hint = KLiteButton::sizeHint();
    if (!icon().isNull() && !iconSize().isEmpty() && iconPosition() != IconTop)
        hint.setHeight(iconHint.height());
    return hint;
}

QString KIconButton::themeClassName() const
{
    const QString applied = KDrawHelper::getObjectThemeClassName(this);
    return KDrawHelper::hasThemeClass(applied) ? applied : m_defaultThemeClass;
}

} // namespace knuvcloudmodule
