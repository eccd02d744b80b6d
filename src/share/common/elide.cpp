#include "share/common/elide.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_style.h>

#include <QFontMetrics>

QString elidedTextByTheme(const QString &text, int width, const QString &themeClass)
{
    constexpr int defaultWidth = 340;
    constexpr int fallbackPixelSize = 20;

    QFont fallback;
    fallback.setPixelSize(KLiteStyle::dpiScaledInt(fallbackPixelSize));
    QString elided = text;
    elideText(KDrawHelper::getFontFromTheme(themeClass, KDrawHelper::Prop_Text, fallback), elided,
              KLiteStyle::dpiScaledInt(width < 1 ? defaultWidth : width));
    return elided;
}

void elideText(const QFont &font, QString &text, int width)
{
    if (width >= 1)
        text = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}
