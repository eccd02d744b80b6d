#pragma once

#include <QColor>
#include <QHash>
#include <QJsonObject>

// The theme files and icons of a list of folders, resolved for the light or the dark look.
class KLiteThemeData
{
public:
    // Later folders add to, and override, earlier ones.
    KLiteThemeData(const QStringList &directories, bool dark);

    bool hasClass(const QString &themeClass) const { return m_classes.contains(themeClass); }
    // Each property is an object of attributes: "color", "hover", "size", "hint" and so on.
    QJsonObject properties(const QString &themeClass) const { return m_classes.value(themeClass); }
    QJsonObject property(const QString &themeClass, const QString &name) const;
    int hint(const QString &themeClass, const QString &name, int defaultHint = 0) const;

    // A palette name or a literal colour.
    QColor color(const QString &text) const;

    // The path of NAME.svg; empty when there is none.
    QString iconFile(const QString &name) const { return m_iconFiles.value(name); }

private:
    static QColor literalColor(const QString &text);
    void readThemeFile(const QString &path, bool dark);
    void resolveInheritance(const QString &themeClass);

    QHash<QString, QJsonObject> m_classes;
    // The same, with each property ready to be looked up: painting asks for thousands.
    QHash<QString, QHash<QString, QJsonObject>> m_properties;
    // The palette's colours by name, read once.
    QHash<QString, QColor> m_palette;
    QHash<QString, QString> m_baseClasses;
    QHash<QString, QString> m_iconFiles;
};
