#pragma once

#include <QColor>
#include <QFont>
#include <QGradient>
#include <QIcon>
#include <QImage>
#include <QMargins>
#include <QPainterPath>
#include <QRegion>
#include <QStyle>

class QFileInfo;
class QLayout;
class QStyleOption;
class QWidget;

// Reads the current theme and draws with it; docs/theme.md describes the data. Every reader gives
// the caller's default when the class or the property is not defined. GUI thread only.
namespace KDrawHelper {

// The dynamic property that holds an object's theme class.
inline constexpr char ObjectThemeClassName[] = "themeClassName";

inline const QString Prop_Background = QStringLiteral("background");
inline const QString Prop_Border = QStringLiteral("border");
inline const QString Prop_BorderRadius = QStringLiteral("border-radius");
inline const QString Prop_BorderWidth = QStringLiteral("border-width");
inline const QString Prop_Margins = QStringLiteral("margins");
inline const QString Prop_Shadow = QStringLiteral("shadow");
inline const QString Prop_Shadow_Blur = QStringLiteral("shadow-blur");
inline const QString Prop_Text = QStringLiteral("text");
inline const QString Prop_Title = QStringLiteral("title");

// The class that holds the skin's named colours.
inline const QString CommonPalette = QStringLiteral("CommonPalette");

enum RoundFlag {
    RoundTopLeft = 1,
    RoundTopRight = 2,
    RoundBottomLeft = 4,
    RoundBottomRight = 8,
    RoundAll = 15,
};

struct KDrawBackGroundExArgs
{
    // Without a value, the class's "corners" hint, and else all corners.
    int roundFlag = -1;
    // In pixels. Without a value, the class's scaled border radius.
    qreal radius = -1;
    bool skipBorder = false;
};

bool hasThemeClass(const QString &themeClass);
QString getObjectThemeClassName(const QObject *object, const QString &defaultClass = {});

QColor getColorFromTheme(const QString &themeClass, const QString &property,
                         const QColor &defaultColor = {});
// The colour for a control that is disabled, pressed, hovered or checked.
QColor getStateColorFromTheme(const QString &themeClass, const QString &property,
                              QStyle::State state, const QColor &defaultColor = {});
// `defaultFont` with the attributes that the theme sets.
QFont getFontFromTheme(const QString &themeClass, const QString &property,
                       const QFont &defaultFont = {}, bool dpiScale = true);
QFont getFontFromThemeWithDpi(const QString &themeClass, const QString &property,
                              const QFont &defaultFont = {});
// A number, not scaled. The hint of a property that has a font is its pixel size.
int getHintFromTheme(const QString &themeClass, const QString &property, int defaultHint = 0);
// In pixels.
QMargins getMarginsFromTheme(const QString &themeClass, const QString &property = Prop_Margins,
                             const QMargins &defaultMargins = {});
// Of the type NoGradient when the theme has none.
QGradient getGradientFromTheme(const QString &themeClass, const QString &property);
QImage getImageFromTheme(const QString &themeClass, const QString &property,
                         const QImage &defaultImage = {});

// A default by which to tell that the theme has no font.
QFont invalidFont();
// The family if it is installed, otherwise that of the user interface.
QString getSystemMatchFont(const QString &family);
int getDesignTextLineHeight(const QFont &font);
// The width of one line of text, measured once for each text and font on the GUI thread.
int textAdvance(const QString &text, const QFont &font);
// A colour as CSS and rich text write it; empty for an invalid one.
QString colorToString(const QColor &color);

// `names` is one name, or those for normal, hover, pressed and disabled joined by ";", which
// become the modes Normal, Active, Selected and Disabled. The icon is null when the first name is
// unknown, and follows skin changes by itself. `context` selects an icon colour group;
// `dimension` overrides the icon's own size.
QIcon loadIcon(const QString &names, const QObject *context = nullptr, int dimension = -1);
// These are null for a file, suffix or type ("nuv", "pdf", "msi", "other") without an icon.
QIcon loadIcon(const QFileInfo &file);
QIcon loadFileIconBySuffix(const QString &suffix);
QIcon loadFileIconByType(const QString &type);

// Icons loaded with `owner` or one of its children as context take their colours from the class
// GROUP_IconColor before the palette. False when the theme has no such class.
bool regIconColorGroup(QObject *owner, const QString &group);

QPainterPath getBoundPath(const QRectF &rect, qreal radius, int roundFlag = RoundAll);
// The same shape as a mask.
QRegion getBoundRegion(const QRect &rect, qreal radius);
// The class's background and border in the option's state; without an option, the normal state.
void drawBackGround(QPainter *painter, const QRect &rect, const QString &themeClass,
                    const QStyleOption *option = nullptr, const KDrawBackGroundExArgs &args = {});
// Whether drawBackGround covers every pixel of its rectangle in the normal state: a solid colour
// without transparency, square corners, and no gradient.
bool isBackGroundOpaque(const QString &themeClass);
// Whether the widget has the focus in a window where the user moves it with the keyboard: only
// then does a control draw its focus ring.
bool isFocusShown(const QWidget *widget);
// The ring of a control that has the focus, along the inside of `rect`.
void drawFocusRing(QPainter *painter, const QRect &rect, const KDrawBackGroundExArgs &args = {});
// One line of plain text in the colour of `property`; vertically centred unless told otherwise.
void drawText(QPainter *painter, const QRect &rect, const QString &text, Qt::Alignment alignment,
              const QFont &font, const QString &themeClass, const QStyleOption *option = nullptr,
              Qt::TextElideMode elide = Qt::ElideNone, const QString &property = Prop_Text);

// The room a window of the class needs for its shadow: none without a compositor.
QMargins contentsMarginsOfShadow(const QString &themeClass);
// The class's shadow around `body`, `thickness` pixels wide; the body itself is left untouched.
void drawShadowBorder(QPainter *painter, const QRect &body, const QString &themeClass,
                      int thickness, qreal radius);

// Takes away a layout's margins and spacing.
void resetLayout(QLayout *layout);

} // namespace KDrawHelper
