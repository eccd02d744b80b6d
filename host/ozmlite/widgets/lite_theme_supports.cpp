#include "lite_theme_supports.h"

#include "draw_helper.h"
#include "lite_skin.h"
#include "lite_style.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr char cleanSurfaceProperty[] = "cleanSurface";

} // namespace

KLiteThemeSupports::KLiteThemeSupports(QWidget *widget, const QString &defaultClass, SizeType type)
    : m_widget(widget)
    , m_defaultClass(defaultClass)
    , m_sizeType(type)
{
    QObject::connect(KLiteSkin::instance(), &KLiteSkin::themeReloaded, widget,
                     [this] { restyle(); });
}

QString KLiteThemeSupports::themeClassName() const
{
    return m_appliedClass.isEmpty() ? m_defaultClass : m_appliedClass;
}

void KLiteThemeSupports::applyThemeClass(const QString &themeClass, bool toChildren)
{
    m_appliedClass = themeClass;
    m_widget->setProperty(KDrawHelper::ObjectThemeClassName, themeClass);
    restyle();
    if (!toChildren)
        return;
    for (QWidget *child : m_widget->findChildren<QWidget *>()) {
        if (auto *themed = dynamic_cast<KLiteThemeSupports *>(child))
            themed->applyThemeClass(themeClass);
    }
}

QFont KLiteThemeSupports::textFont() const
{
    return m_explicitTextFont ? m_widget->font() : textFont(effectiveThemeClass());
}

QFont KLiteThemeSupports::textFont(const QString &effectiveClass) const
{
    if (m_explicitTextFont)
        return m_widget->font();
    return KDrawHelper::getFontFromTheme(effectiveClass, KDrawHelper::Prop_Text, m_widget->font());
}

void KLiteThemeSupports::setUseExplicitTextFont(bool use)
{
    m_explicitTextFont = use;
    restyle();
}

bool KLiteThemeSupports::getCleanSurfaceFlag() const
{
    return m_widget->property(cleanSurfaceProperty).toBool();
}

void KLiteThemeSupports::forceCleanSurfaceFlag(bool clean)
{
    m_widget->setProperty(cleanSurfaceProperty, clean);
    restyle();
}

QString KLiteThemeSupports::adjustThemeClassForSurface(const QString &themeClass,
                                                       const QWidget *widget)
{
    const QString cleanClass = themeClass + "_Clean";
    if (!KDrawHelper::hasThemeClass(cleanClass))
        return themeClass;
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (widget->property(cleanSurfaceProperty).toBool())
            return cleanClass;
    }
    return themeClass;
}

QString KLiteThemeSupports::effectiveThemeClass() const
{
    const QString own = themeClassName();
    return adjustThemeClassForSurface(KDrawHelper::hasThemeClass(own) ? own : m_defaultClass,
                                      m_widget);
}

int KLiteThemeSupports::minimumControlHeight() const
{
    constexpr int heights[] = {32, 24, 0};
    return KLiteStyle::dpiScaledInt(heights[m_sizeType]);
}

void KLiteThemeSupports::restyle()
{
    themeChanged();
    m_widget->updateGeometry();
    m_widget->update();
}
