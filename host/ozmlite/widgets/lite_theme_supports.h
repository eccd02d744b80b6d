#pragma once

#include <QFont>
#include <QString>

#include <optional>

class QWidget;

// The part of every widget of the library that knows its theme class and follows the skin.
class KLiteThemeSupports
{
public:
    // A control's least height: 32, 24, or whatever its content needs.
    enum SizeType { StandardSize = 0, SmallSize = 1, CustomSize = 2 };

    virtual ~KLiteThemeSupports() = default;

    KLiteThemeSupports *getThemeSupports() { return this; }

    // The class that was applied, or else the widget's default one.
    virtual QString themeClassName() const;
    void applyThemeClass(const QString &themeClass, bool toChildren = false);
    void setThemeClassName(const QString &themeClass) { applyThemeClass(themeClass); }

    SizeType sizeType() const { return m_sizeType; }

    // The widget's font with what the class sets for "text", unless the font is explicit.
    QFont textFont() const;
    void setUseExplicitTextFont(bool use);

    // A clean surface is the plain background of a web page. Within a window that has the flag,
    // a class gives way to CLASS_Clean if the theme defines one.
    bool getCleanSurfaceFlag() const;
    void forceCleanSurfaceFlag(bool clean);
    static QString adjustThemeClassForSurface(const QString &themeClass, const QWidget *widget);

protected:
    KLiteThemeSupports(QWidget *widget, const QString &defaultClass, SizeType type = CustomSize);

    // The class to draw with: the widget's own if the theme defines it, else its default one.
    QString effectiveThemeClass() const;
    // As textFont(), for a caller that already knows the effective class.
    QFont textFont(const QString &effectiveClass) const;
    // In pixels.
    int minimumControlHeight() const;

    // Called after the class or the skin has changed. The widget is repainted in any case.
    virtual void themeChanged() {}

private:
    void restyle();

    // What the theme gave for the text of a class and a widget font, until the skin changes.
    // Paints and size hints ask for it again and again, and the theme's values are read by name.
    struct ThemedFont
    {
        QString themeClass;
        QFont base;
        uint baseMask;
        int revision;
        QFont font;
    };

    static ThemedFont sharedThemedFont(const QString &themeClass, const QFont &base, int revision);

    QWidget *m_widget;
    QString m_defaultClass;
    // As in the widget's property, which others read; a look-up by name is slow.
    QString m_appliedClass;
    SizeType m_sizeType;
    bool m_explicitTextFont = false;
    mutable std::optional<ThemedFont> m_themedFont;
};
