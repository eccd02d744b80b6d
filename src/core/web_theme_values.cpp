/*
 * Turns a theme property into JSON for a page. themeValueForPage picks a reader by tag; the reader
 * asks KDrawHelper for the value and formats it, or returns an empty object when there is none.
 * Images do not travel as data: their reader gives a path from skinImagePath, which the page loads
 * for itself.
 */
#include "core/web_theme_values.h"

#include <ozmlite/web/scheme.h>
#include <ozmlite/widgets/draw_helper.h>

#include <QJsonArray>
#include <QMetaEnum>

namespace KCloudModuleUtil {
namespace {

// Writes the CSS form, in which the channels run from 0 to 255 but alpha from 0 to 1: opaque red
// becomes "rgba(255,0,0,1)".
QString colorText(const QColor &color)
{
    return QString("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF());
}

QJsonObject pointValue(const QPointF &point)
{
    return {{"x", point.x()}, {"y", point.y()}};
}

// Gives the enumerator's name, such as "PadSpread", so pages do not depend on Qt's numbers. It
// works only for enums registered with Qt's meta-object system.
template<typename Enum>
QString keyName(Enum value)
{
    return QMetaEnum::fromType<Enum>().valueToKey(value);
}

QJsonObject colorValue(const QString &themeClass, const QString &property)
{
    const QColor color = KDrawHelper::getColorFromTheme(themeClass, property);
    return color.isValid() ? QJsonObject{{"value", colorText(color)}} : QJsonObject();
}

QJsonObject fontValue(const QString &themeClass, const QString &property)
{
    const QFont font = KDrawHelper::getFontFromTheme(themeClass, property, QFont(), false);
    // Pairs each member with the flag that says whether the font sets it. Both sizes share one
    // flag, so they are sent together; a font sized in one unit reports -1 for the other, as in
    // pointSizeF "12" with pixelSize "-1". The boolean members become "1" or "0".
    const struct
    {
        QFont::ResolveProperties flag;
        const char *key;
        QString text;
    } members[] = {
        {QFont::FamilyResolved, "family", font.family()},
        {QFont::StyleHintResolved, "styleHint", QString::number(font.styleHint())},
        {QFont::WeightResolved, "weight", QString::number(font.weight())},
        {QFont::StyleResolved, "style", QString::number(font.style())},
        {QFont::UnderlineResolved, "underline", QString::number(font.underline())},
        {QFont::StrikeOutResolved, "strikeOut", QString::number(font.strikeOut())},
        {QFont::FixedPitchResolved, "fixedPitch", QString::number(font.fixedPitch())},
        {QFont::SizeResolved, "pointSizeF", QString::number(font.pointSizeF())},
        {QFont::SizeResolved, "pixelSize", QString::number(font.pixelSize())},
    };

    QJsonObject value;
    for (const auto &member : members) {
        // Members that the theme leaves open are left out, so a page can tell them from a value
        // that happens to equal Qt's default.
        if (font.resolve() & member.flag)
            value.insert(member.key, member.text);
    }
    return value;
}

// The caller must rule out NoGradient first, because whatever is neither linear nor radial is read
// as conical here.
QJsonObject gradientGeometry(const QGradient &gradient)
{
    // The three kinds add no data to QGradient, which is how Qt itself passes them around.
    if (gradient.type() == QGradient::LinearGradient) {
        const auto &linear = static_cast<const QLinearGradient &>(gradient);
        return {{"start", pointValue(linear.start())},
                {"finalStop", pointValue(linear.finalStop())}};
    }
    if (gradient.type() == QGradient::RadialGradient) {
        const auto &radial = static_cast<const QRadialGradient &>(gradient);
        return {{"center", pointValue(radial.center())},
                {"focalPoint", pointValue(radial.focalPoint())},
                {"radius", radial.radius()}};
    }
    const auto &conical = static_cast<const QConicalGradient &>(gradient);
    return {{"center", pointValue(conical.center())}, {"angle", conical.angle()}};
}

// A gradient of another kind has no geometry of this one to give.
template<QGradient::Type kind>
QJsonObject gradientValue(const QString &themeClass, const QString &property)
{
    const QGradient gradient = KDrawHelper::getGradientFromTheme(themeClass, property);
    if (gradient.type() == QGradient::NoGradient)
        return {};

    QJsonArray stops;
    for (const auto &[position, color] : gradient.stops()) {
        QJsonObject stop{{"position", QString::number(position)}};
        // A stop without a valid colour keeps its position and its place in the list.
        if (color.isValid())
            stop.insert("color", colorText(color));
        stops.append(stop);
    }

    // The template argument is the kind that the page asked for. If "radialGradient" names a
    // property that holds a linear gradient, the page gets type "LinearGradient", spread, mode and
    // stops, but no start or finalStop.
    QJsonObject value = gradient.type() == kind ? gradientGeometry(gradient) : QJsonObject();
    value.insert("type", keyName(gradient.type()));
    value.insert("spread", keyName(gradient.spread()));
    value.insert("coordinateMode", keyName(gradient.coordinateMode()));
    value.insert("stops", stops);
    return value;
}

QJsonObject imageValue(const QString &themeClass, const QString &property)
{
    // The image is fetched only to see that it exists. The leading "prop" sets these paths apart
    // from the "icon" paths that the script interface builds.
    if (KDrawHelper::getImageFromTheme(themeClass, property).isNull())
        return {};
    return {{"path", skinImagePath({"prop", themeClass, property})}};
}

QJsonObject hintValue(const QString &themeClass, const QString &property)
{
    // Marks a missing hint, so that 0 and other negative hints still reach the page; no real hint
    // may have this value.
    constexpr int missing = -999;
    const int hint = KDrawHelper::getHintFromTheme(themeClass, property, missing);
    return hint == missing ? QJsonObject() : QJsonObject{{"value", QString::number(hint)}};
}

} // namespace

QString skinImagePath(const QStringList &segments)
{
    // Both markers are filled in one pass, so a "%1" inside a segment stays as it is.
    return QString("%1://skin/%2").arg(skinImageScheme, segments.join('/'));
}

QJsonObject themeValueForPage(const QString &tag, const QString &themeClass,
                              const QString &property)
{
    static const QHash<QString, QJsonObject (*)(const QString &, const QString &)> readers = {
        {"color", colorValue},
        {"font", fontValue},
        {"linearGradient", gradientValue<QGradient::LinearGradient>},
        {"radialGradient", gradientValue<QGradient::RadialGradient>},
        {"conicalGradient", gradientValue<QGradient::ConicalGradient>},
        {"image", imageValue},
        {"hint", hintValue},
    };
    // An unknown tag yields a null function pointer, hence the test before the call.
    const auto read = readers.value(tag);
    return read ? read(themeClass, property) : QJsonObject();
}

} // namespace KCloudModuleUtil
