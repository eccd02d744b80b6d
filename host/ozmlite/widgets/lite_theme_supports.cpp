/*
 * Decides which theme class a widget draws with and which font its text gets. The applied class,
 * or else the default one, is checked against the theme, replaced by the default if undefined, and
 * then swapped for its clean variant on a clean surface. Fonts are kept twice, the last one in
 * each widget and a few per class in a table shared by all, and both are tied to the skin's
 * revision. Changes of class, flag or skin end in restyle().
 */
#include "lite_theme_supports.h"

#include "draw_helper.h"
#include "draw_helper_memo.h"
#include "lite_skin.h"
#include "lite_style.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr char cleanSurfaceProperty[] = "cleanSurface";

struct KnownClass
{
    bool defined;
    bool hasCleanVariant;
};

// Every paint and size hint asks which class to draw with.
KnownClass knownClass(const QString &themeClass)
{
    constexpr int limit = 1000;
    static KDrawHelper::memo::ThemeMemo<QString, KnownClass> known(limit);
    return known.value(themeClass, [&] {
        return KnownClass{KDrawHelper::hasThemeClass(themeClass),
                          KDrawHelper::hasThemeClass(themeClass + "_Clean")};
    });
}

} // namespace

KLiteThemeSupports::KLiteThemeSupports(QWidget *widget, const QString &defaultClass, SizeType type)
    : m_widget(widget)
    , m_defaultClass(defaultClass)
    , m_sizeType(type)
{
    // The widget is the connection's context, so the captured object is not called after the
    // widget is gone. QWidget must come before this class among the bases, because the widget is
    // already used here.
    QObject::connect(KLiteSkin::instance(), &KLiteSkin::themeReloaded, widget,
                     [this] { restyle(); });
}

// Widgets of one class mostly have one font too, and a window that is built again asks for the
// same ones.
KLiteThemeSupports::ThemedFont KLiteThemeSupports::sharedThemedFont(const QString &themeClass,
                                                                    const QFont &base, int revision)
{
    constexpr size_t fontsKept = 8;
    // Never freed: fonts may not outlive the application's font database.
    static auto *const known = new QHash<QString, std::vector<ThemedFont>>;
    static int knownRevision = -1;
    // The first call with a new revision empties the table for all widgets. The copies that
    // widgets hold carry their own revision and are replaced when next asked for.
    if (std::exchange(knownRevision, revision) != revision)
        known->clear();
    std::vector<ThemedFont> &forClass = (*known)[themeClass];
    const auto entry = std::find_if(forClass.begin(), forClass.end(), [&](const ThemedFont &font) {
        return font.baseMask == base.resolve() && font.base == base;
    });
    if (entry != forClass.end())
        return *entry;
    // New fonts go to the front and the last one makes room, so a ninth font drops the one added
    // first. Finding a font does not move it.
    if (forClass.size() == fontsKept)
        forClass.pop_back();
    forClass.insert(forClass.begin(),
                    {themeClass, base, base.resolve(), revision,
                     KDrawHelper::getFontFromTheme(themeClass, KDrawHelper::Prop_Text, base)});
    return forClass.front();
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
    // The search covers all descendants, not just direct children, so the call below need not pass
    // toChildren on.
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
    const QFont &base = m_widget->font();
    const int revision = KLiteSkin::instance()->revision();
    // Equal fonts may differ in which attributes they set, and so in what children inherit.
    const auto serves = [&](const ThemedFont &themed) {
        return themed.revision == revision && themed.themeClass == effectiveClass
            && themed.baseMask == base.resolve() && themed.base == base;
    };
    // The widget's own copy answers repeated calls without a search of the shared table.
    if (!m_themedFont || !serves(*m_themedFont))
        m_themedFont = sharedThemedFont(effectiveClass, base, revision);
    return m_themedFont->font;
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
    // Descendants find the flag by walking up their parents when they next ask for their class;
    // only this widget is restyled here.
    restyle();
}

QString KLiteThemeSupports::adjustThemeClassForSurface(const QString &themeClass,
                                                       const QWidget *widget)
{
    // Asking this first spares the walk up the parents, and the suffix is added only where the
    // theme defines the resulting name.
    if (!knownClass(themeClass).hasCleanVariant)
        return themeClass;
    // The window itself is still checked, but not its parent: a popup does not take the flag from
    // the window that owns it.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (widget->property(cleanSurfaceProperty).toBool())
            return themeClass + "_Clean";
    }
    return themeClass;
}

QString KLiteThemeSupports::effectiveThemeClass() const
{
    const QString own = themeClassName();
    // The variant is sought for the class that was chosen: if the applied one is undefined, a
    // clean surface can still turn the default into its clean variant.
    return adjustThemeClassForSurface(knownClass(own).defined ? own : m_defaultClass, m_widget);
}

int KLiteThemeSupports::minimumControlHeight() const
{
    // Indexed by SizeType, so the order must follow the enum. At a factor of 1.5 a small control
    // is at least 36 pixels high.
    constexpr int heights[] = {32, 24, 0};
    return KLiteStyle::dpiScaledInt(heights[m_sizeType]);
}

void KLiteThemeSupports::restyle()
{
    // The hook comes first, so that the new size hint and paint already see what a subclass
    // updates in it.
    themeChanged();
    m_widget->updateGeometry();
    m_widget->update();
}
