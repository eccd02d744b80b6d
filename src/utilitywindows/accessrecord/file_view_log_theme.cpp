#include "utilitywindows/accessrecord/file_view_log_theme.h"

#include "core/widget_helpers.h"
#include "core/widgets/custom_flat_button.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_style.h>

#include <QLabel>

using KDrawHelper::getColorFromTheme;

namespace FileViewLogTheme {
namespace {

constexpr int buttonTextSize = 12;

void applyFont(QWidget *widget, const QString &property, int size)
{
    QFont font = widget->window()->font();
    font.setPixelSize(KLiteStyle::dpiScaledInt(size));
    widget->setFont(KDrawHelper::getFontFromTheme(themeClass, property, font));
}

} // namespace

StateColors stateColors(const QString &property, const StateColors &defaults)
{
    return {getColorFromTheme(themeClass, property, defaults.normal),
            getColorFromTheme(themeClass, property + "-hover", defaults.hover),
            getColorFromTheme(themeClass, property + "-down", defaults.pressed)};
}

void styleLabel(QLabel *label, const QString &property, int size, const QColor &color)
{
    applyFont(label, property, size);
    KCloudModuleUtil::setPaletteColor(label, QPalette::WindowText,
                                      getColorFromTheme(themeClass, property, color));
}

void styleButtonText(KCustomFlatButton *button, const QString &property, const StateColors &colors)
{
    applyFont(button, property, buttonTextSize);
    const auto [normal, hover, pressed] = stateColors(property, colors);
    button->setTextColors(normal, hover, pressed, {});
}

} // namespace FileViewLogTheme
