/*
 * Builds lookup tables from the JSON themes and SVG icons of several folders. Each file is reduced
 * to one look and laid over the classes read so far. Once all folders are read, inheritance is
 * resolved, and only then are properties and palette colours copied into the hashes that the
 * queries use, so those copies include what was inherited.
 */
#include "theme_data.h"

#include "draw_helper.h"

#include <QDirIterator>
#include <QJsonDocument>

namespace {

// Works at any depth of nested objects: with dark set, {"color": {"light": "#fff", "dark":
// "#000"}} becomes {"color": "#000"}. Arrays are returned as they are.
QJsonValue forLook(const QJsonValue &value, bool dark)
{
    if (!value.isObject())
        return value;

    QJsonObject object = value.toObject();
    if (object.contains("light") && object.contains("dark"))
        return forLook(object.value(dark ? "dark" : "light"), dark);
    for (auto member = object.begin(); member != object.end(); ++member)
        *member = forLook(*member, dark);
    return object;
}

// Spells out the short forms of a property.
QJsonObject toAttributes(const QJsonValue &value)
{
    if (value.isString())
        return {{"color", value}};
    if (value.isDouble())
        return {{"hint", value}};
    if (value.isArray())
        return {{"margins", value}};
    return value.toObject();
}

// Attribute by attribute, so that a new colour keeps the font. A property set to null is dropped.
QJsonObject overlaid(QJsonObject properties, const QJsonObject &overrides)
{
    for (auto property = overrides.begin(); property != overrides.end(); ++property) {
        if (property->isNull()) {
            // The null stays as a marker, so that it also cancels the base class's property in
            // resolveInheritance(); toObject() later reads it as no attributes.
            properties.insert(property.key(), QJsonValue::Null);
            continue;
        }
        QJsonObject attributes = properties.value(property.key()).toObject();
        const QJsonObject added = toAttributes(*property);
        for (auto attribute = added.begin(); attribute != added.end(); ++attribute)
            attributes.insert(attribute.key(), *attribute);
        properties.insert(property.key(), attributes);
    }
    return properties;
}

} // namespace

KLiteThemeData::KLiteThemeData(const QStringList &directories, bool dark)
{
    for (const QString &directory : directories) {
        // QDir sorts by name by default, so within a folder the later file name wins.
        for (const QFileInfo &file : QDir(directory).entryInfoList({"*.json"}, QDir::Files))
            readThemeFile(file.filePath(), dark);

        QDirIterator icons(directory, {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
        while (icons.hasNext()) {
            const QString path = icons.next();
            m_iconFiles.insert(icons.fileInfo().completeBaseName(), path);
        }
    }
    // Each call removes at least one entry, so the loop starts from begin() again. The key is
    // copied because take() destroys the entry that holds it.
    while (!m_baseClasses.isEmpty())
        resolveInheritance(QString(m_baseClasses.begin().key()));

    for (auto entry = m_classes.cbegin(); entry != m_classes.cend(); ++entry) {
        QHash<QString, QJsonObject> &properties = m_properties[entry.key()];
        for (auto property = entry->begin(); property != entry->end(); ++property)
            properties.insert(property.key(), property->toObject());
    }
    const QHash<QString, QJsonObject> palette = m_properties.value(KDrawHelper::CommonPalette);
    for (auto entry = palette.cbegin(); entry != palette.cend(); ++entry) {
        if (entry->contains("color"))
            m_palette.insert(entry.key(),
                             literalColor(entry->value("color").toString(entry.key())));
    }
}

QJsonObject KLiteThemeData::property(const QString &themeClass, const QString &name) const
{
    const auto properties = m_properties.constFind(themeClass);
    return properties == m_properties.cend() ? QJsonObject() : properties->value(name);
}

int KLiteThemeData::hint(const QString &themeClass, const QString &name, int defaultHint) const
{
    const QJsonObject attributes = property(themeClass, name);
    // "hint" goes before "size": {"size": 14} with a default of 8 gives 14.
    return attributes["hint"].toInt(attributes["size"].toInt(defaultHint));
}

QColor KLiteThemeData::color(const QString &text) const
{
    const auto named = m_palette.constFind(text);
    return named != m_palette.cend() ? *named : literalColor(text);
}

QColor KLiteThemeData::literalColor(const QString &text)
{
    // Other names that QColor knows, such as "red", give an invalid colour, so a word counts only
    // when the palette defines it.
    return text.startsWith('#') || text == "transparent" ? QColor(text) : QColor();
}

void KLiteThemeData::readThemeFile(const QString &path, bool dark)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A file that could not be opened reads as empty and ends here too, leaving the classes read
    // so far unchanged.
    if (!document.isObject()) {
        qWarning("Theme file %s is ignored: %s at byte %d", qUtf8Printable(path),
                 qUtf8Printable(error.errorString()), error.offset);
        return;
    }

    const QJsonObject classes = forLook(document.object(), dark).toObject();
    for (auto entry = classes.begin(); entry != classes.end(); ++entry) {
        QJsonObject properties = entry->toObject();
        // Taken out before the overlay, or "extends" would become a property. A later file's base
        // replaces an earlier one; a file without "extends" leaves it.
        if (properties.contains("extends"))
            m_baseClasses.insert(entry.key(), properties.take("extends").toString());
        m_classes.insert(entry.key(), overlaid(m_classes.value(entry.key()), properties));
    }
}

void KLiteThemeData::resolveInheritance(const QString &themeClass)
{
    // Taking the entry first also ends a chain that runs in a circle.
    const QString base = m_baseClasses.take(themeClass);
    if (base.isEmpty())
        return;
    if (!hasClass(base))
        qWarning("Theme class %s extends the unknown class %s", qUtf8Printable(themeClass),
                 qUtf8Printable(base));
    // The base must be complete first: if A extends B and B extends C, B takes in C before A
    // copies B. A base already resolved has no entry left and returns at once.
    resolveInheritance(base);
    m_classes.insert(themeClass, overlaid(m_classes.value(base), m_classes.value(themeClass)));
}
