#pragma once

#include <QMap>
#include <QObject>

#include <memory>

class KLiteThemeData;

class KSkin
{
public:
    static QString getDefaultLightSkinName();
    static QString getDefaultDarkSkinName();
};

struct KLiteSkinInfo
{
    QString name;
};

// The skin of the process: which one is current, and the theme files and icons it is made of. It
// starts as the profile's "skin", and keeps the application's font and palette in step.
class KLiteSkin : public QObject
{
    Q_OBJECT

public:
    static KLiteSkin *instance();
    ~KLiteSkin() override;

    KLiteSkinInfo getSkinInfo() const { return {m_name}; }
    // Any name but that of the dark skin has the light look.
    void setSkin(const QString &name);

    // The source of all theme values; most callers want KDrawHelper.
    const KLiteThemeData *propertySource() const { return m_data.get(); }

    // Adds the theme files and icons in `directory`, and the icons in :/MODULE/icons_svg.
    void addSubTheme(const QString &module, const QString &directory);
    void removeSubTheme(const QString &module);

    // With the kind "icon_color", has icons drawn anew from the colours of `themeClass`.
    void setThemeData(const QString &kind, const QString &themeClass);

    // Changes whenever something drawn earlier may have become stale.
    int revision() const { return m_revision; }

signals:
    // For the library's widgets, which restyle themselves before their owners hear of the change.
    void themeReloaded();
    void skinChanged();

private:
    KLiteSkin();
    void reload();

    QString m_name;
    QMap<QString, QString> m_subThemes;
    std::unique_ptr<KLiteThemeData> m_data;
    int m_revision = 0;
};
