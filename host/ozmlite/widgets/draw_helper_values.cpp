/*
 * Looks up colours, fonts, hints, margins, gradients and images in the current skin's theme data,
 * by theme class and property. Colours, fonts, hints and gradients go through a static memo in
 * their function, keyed by class, property and, for colours, state. Except for gradients, the
 * caller's default stands in for what the theme lacks; it is applied after the memo, so one entry
 * serves callers with different defaults. A separate cache remembers which font families are
 * installed, and is emptied when the application's font database changes.
 */
#include "draw_helper.h"

#include "draw_helper_memo.h"
#include "lite_skin.h"
#include "lite_style.h"
#include "theme_data.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>

#include <optional>

namespace KDrawHelper {
namespace {

// Set on the application once the cache of installed font families follows its font database.
constexpr char fontCacheProperty[] = "kFontFamilyCacheConnected";

const KLiteThemeData &theme()
{
    return *KLiteSkin::instance()->propertySource();
}

// The attributes that may hold the colour for a state, the most specific first.
QStringList colorAttributes(QStyle::State state)
{
    QStringList names;
    // A disabled control ignores press, hover and check, so this is settled before the other
    // states are looked at.
    if (!(state & QStyle::State_Enabled))
        return {"disabled", "color"};
    if (state & QStyle::State_Sunken)
        names << "down";
    // A pressed control tries the hover colour too, for themes that set no "down". Enabled, sunken
    // and on together give down, hover, checked, color.
    if (state & (QStyle::State_Sunken | QStyle::State_MouseOver))
        names << "hover";
    if (state & QStyle::State_On)
        names << "checked";
    return names << "color";
}

QPointF toPoint(const QJsonValue &pair)
{
    return {pair[0].toDouble(), pair[1].toDouble()};
}

// The state bits that colorAttributes looks at.
constexpr QStyle::State colorStates =
    QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_MouseOver | QStyle::State_On;

// What the theme sets of a font, to be laid over the caller's default.
struct FontAttributes
{
    // The optionals tell "not set" from a real value: false switches bold off, while an absent
    // entry keeps the default's weight. The size needs none, as 0 already means not set.
    std::optional<QString> family;
    int size = 0;
    std::optional<bool> bold;
    std::optional<bool> underline;
};

FontAttributes readFontAttributes(const QString &themeClass, const QString &property)
{
    const QJsonObject attributes = theme().property(themeClass, property);
    FontAttributes font;
    if (attributes.contains("family"))
        font.family = attributes["family"].toString();
    font.size = attributes["size"].toInt();
    if (attributes.contains("bold"))
        font.bold = attributes["bold"].toBool();
    if (attributes.contains("underline"))
        font.underline = attributes["underline"].toBool();
    return font;
}

// Without a value when the theme gives none, and the caller's default applies.
std::optional<int> readHint(const QString &themeClass, const QString &property)
{
    // Asks twice with different fallbacks to tell a missing hint from a real 0. A missing one
    // answers 0 and then 1; a hint that is set to 0 answers 0 both times and is returned as a
    // value.
    const int hint = theme().hint(themeClass, property, 0);
    if (hint == 0 && theme().hint(themeClass, property, 1) == 1)
        return std::nullopt;
    return hint;
}

QGradient gradientShape(const QJsonObject &data)
{
    // The key that is present picks the shape, radius before angle, with linear for the rest.
    // Returning a subclass as a plain QGradient loses nothing, since the base class holds the data
    // of every type.
    if (data.contains("radius"))
        return QRadialGradient(toPoint(data["center"]), data["radius"].toDouble());
    if (data.contains("angle"))
        return QConicalGradient(toPoint(data["center"]), data["angle"].toDouble());
    return QLinearGradient(toPoint(data["start"]), toPoint(data["finalStop"]));
}

} // namespace

bool hasThemeClass(const QString &themeClass)
{
    return theme().hasClass(themeClass);
}

QString getObjectThemeClassName(const QObject *object, const QString &defaultClass)
{
    // A null object, an unset property and an empty name all lead to the default class.
    const QString name = object ? object->property(ObjectThemeClassName).toString() : QString();
    return name.isEmpty() ? defaultClass : name;
}

QColor getColorFromTheme(const QString &themeClass, const QString &property,
                         const QColor &defaultColor)
{
    // The enabled bit has to be passed, or the lookup would prefer the "disabled" colour.
    return getStateColorFromTheme(themeClass, property, QStyle::State_Enabled, defaultColor);
}

QColor getStateColorFromTheme(const QString &themeClass, const QString &property,
                              QStyle::State state, const QColor &defaultColor)
{
    constexpr int limit = 2000;
    static memo::ThemeMemo<memo::ThemeKey, QColor> colors(limit);
    // The state is masked to the bits that affect the result; otherwise focus and other unrelated
    // bits would fill the memo with equal entries.
    const QColor color = colors.value({themeClass, property, int(state & colorStates)}, [&] {
        const QJsonObject attributes = theme().property(themeClass, property);
        // An attribute that is absent or doesn't resolve to a valid colour is passed over, so a
        // hovered control without "hover" ends up with "color".
        for (const QString &name : colorAttributes(state)) {
            const QColor color = theme().color(attributes[name].toString());
            if (color.isValid())
                return color;
        }
        return QColor();
    });
    return color.isValid() ? color : defaultColor;
}

QFont getFontFromTheme(const QString &themeClass, const QString &property, const QFont &defaultFont,
                       bool dpiScale)
{
    constexpr int limit = 1000;
    static memo::ThemeMemo<memo::ThemeKey, FontAttributes> fonts(limit);
    // The attributes are memoised rather than the finished font, so one entry serves any default
    // font, scaled or not.
    const FontAttributes attributes = fonts.value(
        {themeClass, property, 0}, [&] { return readFontAttributes(themeClass, property); });
    QFont font = defaultFont;
    if (attributes.family)
        font.setFamily(*attributes.family);
    // A size of 0 leaves the default's size alone, as setPixelSize() accepts only positive values.
    if (attributes.size > 0)
        font.setPixelSize(dpiScale ? KLiteStyle::dpiScaledInt(attributes.size) : attributes.size);
    if (attributes.bold)
        font.setBold(*attributes.bold);
    if (attributes.underline)
        font.setUnderline(*attributes.underline);
    return font;
}

QFont getFontFromThemeWithDpi(const QString &themeClass, const QString &property,
                              const QFont &defaultFont)
{
    return getFontFromTheme(themeClass, property, defaultFont, true);
}

int getHintFromTheme(const QString &themeClass, const QString &property, int defaultHint)
{
    constexpr int limit = 2000;
    static memo::ThemeMemo<memo::ThemeKey, std::optional<int>> hints(limit);
    return hints.value({themeClass, property, 0}, [&] { return readHint(themeClass, property); })
        .value_or(defaultHint);
}

QMargins getMarginsFromTheme(const QString &themeClass, const QString &property,
                             const QMargins &defaultMargins)
{
    const QJsonArray sides = theme().property(themeClass, property).value("margins").toArray();
    // Anything but exactly four sides counts as not set. The default is returned as given, while
    // the theme's own margins are scaled.
    if (sides.size() != 4)
        return defaultMargins;
    return KLiteStyle::dpiScaledMargins(sides[0].toInt(), sides[1].toInt(), sides[2].toInt(),
                                        sides[3].toInt());
}

namespace {

QGradient readGradient(const QString &themeClass, const QString &property)
{
    const QJsonObject data = theme().property(themeClass, property).value("gradient").toObject();
    if (data.isEmpty()) {
        // Qt leaves the spread of an empty gradient undefined, and yet copies it.
        QGradient none;
        none.setSpread(QGradient::PadSpread);
        return none;
    }

    QGradient gradient = gradientShape(data);
    // Coordinates are fractions of the shape being filled, so the memoised gradient fits any size:
    // from [0, 0] to [0, 1] runs from top to bottom.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    // Each stop is a pair of position and colour name. Qt ignores positions outside 0 to 1.
    for (const QJsonValue stop : data["stops"].toArray())
        gradient.setColorAt(stop[0].toDouble(), theme().color(stop[1].toString()));
    return gradient;
}

} // namespace

QGradient getGradientFromTheme(const QString &themeClass, const QString &property)
{
    constexpr int limit = 1000;
    static memo::ThemeMemo<memo::ThemeKey, QGradient> gradients(limit);
    return gradients.value({themeClass, property, 0},
                           [&] { return readGradient(themeClass, property); });
}

QImage getImageFromTheme(const QString &themeClass, const QString &property,
                         const QImage &defaultImage)
{
    const QIcon icon = loadIcon(theme().property(themeClass, property).value("image").toString());
    return icon.isNull() ? defaultImage : icon.pixmap(icon.availableSizes().first()).toImage();
}

QFont invalidFont()
{
    return QFont("no-theme-font");
}

QString getSystemMatchFont(const QString &family)
{
    // A font database is built afresh for each instance and then searched family by family, which
    // costs more than building a whole page; the installed families change only when the
    // application adds or removes fonts. Fonts live on the GUI thread only.
    static QHash<QString, bool> installed;
    // The flag lives on the application object, so a new application in the same process starts
    // with an empty cache and its own connection. The old connection ends with the old
    // application, which is its context object.
    if (qGuiApp && !qGuiApp->property(fontCacheProperty).toBool()) {
        qGuiApp->setProperty(fontCacheProperty, true);
        installed.clear();
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                         [] { installed.clear(); });
    }
    // Families that are not installed are remembered too, as false, so they cost one database
    // search as well.
    auto known = installed.constFind(family);
    if (known == installed.cend())
        known = installed.insert(family, QFontDatabase().hasFamily(family));
    // The substitute is looked up on every call and not kept in this cache, which knows nothing of
    // theme changes.
    return *known ? family : getFontFromTheme("KLiteStyle", Prop_Text).family();
}

int getDesignTextLineHeight(const QFont &font)
{
    // The design's lines are 22 high for a size of 14, and 20 for 12.
    constexpr int leading = 8;
    // QFontInfo gives a pixel size even for a font set in points, where QFont::pixelSize() is -1.
    // Only the leading is scaled here, so the font must already have its scaled size.
    return QFontInfo(font).pixelSize() + KLiteStyle::dpiScaledInt(leading);
}

QString colorToString(const QColor &color)
{
    // An invalid colour gives a null string, an opaque one "#rrggbb". Others carry alpha as a
    // fraction with three decimals: red with alpha 128 becomes "rgba(255,0,0,0.502)".
    if (!color.isValid())
        return {};
    if (color.alpha() == 255)
        return color.name();
    return QString("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 3);
}

} // namespace KDrawHelper
