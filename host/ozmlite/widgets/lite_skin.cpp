/*
 * Holds the one skin object of the process and rebuilds what depends on it in reload(): theme
 * data, revision and palette, followed by themeReloaded(). A new skin name and a change of
 * sub-themes both go that way, and setSkin() emits skinChanged() after it. The name is read from
 * the profile at first and again when the configuration watcher reports a change.
 */
#include "lite_skin.h"

#include "draw_helper.h"
#include "theme_data.h"

#include <ozmlite/app/core_application.h>
#include <pelo/configuration_watcher.h>
#include <pelo/profile.h>

#include <QApplication>
#include <QToolTip>

namespace {

QString configuredSkin()
{
    return pelo::profile::value("skin").toString(KSkin::getDefaultLightSkinName());
}

// Qt's own widgets know nothing of theme classes; this gives them the skin's colours.
void applyPalette(const KLiteThemeData &theme)
{
    constexpr std::pair<QPalette::ColorRole, const char *> roles[] = {
        {QPalette::Window, "surface"},
        {QPalette::Base, "surface"},
        {QPalette::AlternateBase, "surface-sunken"},
        {QPalette::Button, "surface"},
        {QPalette::ToolTipBase, "surface-raised"},
        {QPalette::ToolTipText, "text"},
        {QPalette::WindowText, "text"},
        {QPalette::Text, "text"},
        {QPalette::ButtonText, "text"},
        {QPalette::PlaceholderText, "text-tertiary"},
        {QPalette::Highlight, "accent"},
        {QPalette::HighlightedText, "on-accent"},
        {QPalette::Link, "link"},
    };
    // Derives a whole palette from the one colour, which also fills the roles that the table does
    // not name.
    QPalette palette(theme.color("surface"));
    for (const auto &[role, name] : roles)
        palette.setColor(role, theme.color(name));
    // setColor() without a group sets all groups, so the disabled colours must come after the loop
    // above.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, theme.color("text-disabled"));
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
}

bool hasWidgets()
{
    // There may be a plain QCoreApplication or no application at all, and then fonts and palettes
    // are left alone.
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}

} // namespace

QString KSkin::getDefaultLightSkinName()
{
    return "light";
}

QString KSkin::getDefaultDarkSkinName()
{
    return "dark";
}

KLiteSkin *KLiteSkin::instance()
{
    static KLiteSkin skin;
    // The font is read through this very function, so it cannot be set while the skin is built.
    static bool fontIsSet = false;
    // The flag is raised before the font is read, so the nested call passes this by instead of
    // recursing.
    if (!std::exchange(fontIsSet, true) && hasWidgets()) {
        QApplication::setFont(KDrawHelper::getFontFromTheme("KLiteStyle", KDrawHelper::Prop_Text,
                                                            QApplication::font()));
    }
    return &skin;
}

KLiteSkin::KLiteSkin()
    : m_name(configuredSkin())
{
    reload();
    if (auto *watcher = KCoreApplication::configurationWatcher()) {
        // Another value changing must not undo a skin that was set in code.
        connect(watcher, &pelo::ConfigurationWatcher::changed, this,
                [this, known = m_name]() mutable {
                    const QString configured = configuredSkin();
                    // The comparison is with the last configured name, not the current one: with
                    // "light" configured and "dark" set in code, a change to another value
                    // compares "light" with "light" and does nothing.
                    if (std::exchange(known, configured) != configured)
                        setSkin(configured);
                });
    }
}

KLiteSkin::~KLiteSkin() = default;

void KLiteSkin::setSkin(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    reload();
    emit skinChanged();
}

void KLiteSkin::addSubTheme(const QString &module, const QString &directory)
{
    // A module that is already there has its directory replaced.
    m_subThemes.insert(module, directory);
    reload();
}

void KLiteSkin::removeSubTheme(const QString &module)
{
    if (m_subThemes.remove(module))
        reload();
}

void KLiteSkin::setThemeData(const QString &kind, const QString &themeClass)
{
    // Only the number changes and no signal goes out, so users of drawn icons have to compare
    // revision().
    if (kind == "icon_color" && m_data->hasClass(themeClass))
        ++m_revision;
}

void KLiteSkin::reload()
{
    QStringList directories{":/ozmlite/theme"};
    // The map is walked in the order of module names, not of their adding, and each module's icon
    // directory comes before its theme directory.
    for (auto subTheme = m_subThemes.cbegin(); subTheme != m_subThemes.cend(); ++subTheme)
        directories << ":/" + subTheme.key() + "/icons_svg" << subTheme.value();

    // This destroys the previous data, so a pointer from propertySource() must not be kept across
    // a reload.
    m_data =
        std::make_unique<KLiteThemeData>(directories, m_name == KSkin::getDefaultDarkSkinName());
    ++m_revision;
    if (hasWidgets())
        applyPalette(*m_data);
    // Comes last, so that slots find the new data, revision and palette in place.
    emit themeReloaded();
}
