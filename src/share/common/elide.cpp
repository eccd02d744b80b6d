/*
 * Shortens text to a width by cutting it on the right. The constructor resolves the theme's font
 * and scales the width once, so a later call to elided only measures the text with those two
 * stored values.
 */
#include "share/common/elide.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_style.h>

#include <QFontMetrics>

QString elidedTextByTheme(const QString &text, int width, const QString &themeClass)
{
    return ThemedTextElider(width, themeClass).elided(text);
}

ThemedTextElider::ThemedTextElider(int width, const QString &themeClass)
{
    constexpr int defaultWidth = 340;
    constexpr int fallbackPixelSize = 20;

    QFont fallback;
    fallback.setPixelSize(KLiteStyle::dpiScaledInt(fallbackPixelSize));
    m_font = KDrawHelper::getFontFromTheme(themeClass, KDrawHelper::Prop_Text, fallback);
    // The default is scaled like a given width: both 0 and -5 become 340 logical pixels.
    m_pixelWidth = KLiteStyle::dpiScaledInt(width < 1 ? defaultWidth : width);
}

QString ThemedTextElider::elided(QString text) const
{
    elideText(m_font, text, m_pixelWidth);
    return text;
}

void elideText(const QFont &font, QString &text, int width)
{
    if (width >= 1)
        text = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}
