/*
 * Creates and styles the widgets and layouts from which the share pages are put together. Callers
 * pass unscaled lengths and the helpers scale them once, so a length that has been through px()
 * must not be passed in again. Widgets are made as children of the given parent, which thereby
 * owns them. The helpers keep no state of their own; the title bar mark is stored on the widget
 * itself.
 */
#include "share/pages/widgets/page_controls.h"

#include "core/switches.h"
#include "core/widget_helpers.h"

#include <ozmlite/widgets/lite_shadow_border.h>

#include <QCoreApplication>
#include <QPainter>
#include <QTextDocument>

namespace PageControls {
namespace {

template<typename Layout>
Layout *makeBox(QWidget *owner, const QMargins &margins, int spacing)
{
    // With an owner the new layout is installed on it at once, so the owner must not have a layout
    // yet. With null, the caller has to add the result to another layout.
    auto *box = new Layout(owner);
    box->setContentsMargins(KLiteStyle::dpiScaledMargins(margins));
    box->setSpacing(px(spacing));
    return box;
}

// The size is that of the button; the icon in it is 16 in either case, so a button of 24 leaves a
// rim of 4 around it.
KLiteButton *makeCross(QWidget *parent, const QString &themeClass, const QString &iconNames,
                       int size)
{
    KLiteButton *button = makeButton(parent, themeClass);
    setIcon(button, iconNames, 16);
    button->setFixedSize(px(size, size));
    // The button has no text, so this name is what assistive tools can read out.
    button->setAccessibleName(QCoreApplication::translate("KNuvSharePageBase", "Close"));
    button->setObjectName("closeButton");
    return button;
}

} // namespace

void markTitleBar(QWidget *bar)
{
    // A dynamic property marks a plain QWidget without a class of its own; isTitleBar() must read
    // the same name.
    bar->setProperty("pinnedTitleBar", true);
}

bool isTitleBar(const QWidget *widget)
{
    // On a widget that was never marked the property is an invalid QVariant, which converts to
    // false.
    return widget->property("pinnedTitleBar").toBool();
}

QHBoxLayout *makeRow(QWidget *owner, const QMargins &margins, int spacing)
{
    return makeBox<QHBoxLayout>(owner, margins, spacing);
}

QVBoxLayout *makeColumn(QWidget *owner, const QMargins &margins, int spacing)
{
    return makeBox<QVBoxLayout>(owner, margins, spacing);
}

KLiteLabel *makeLabel(QWidget *parent, const QString &themeClass, int height, const QString &text)
{
    auto *label = new KLiteLabel(text, parent);
    label->applyThemeClass(themeClass);
    if (height > 0)
        label->setFixedHeight(px(height));
    return label;
}

KLiteButton *makeButton(QWidget *parent, const QString &themeClass, const QString &text)
{
    auto *button = new KLiteButton(parent, KLiteButton::CustomSize);
    button->applyThemeClass(themeClass);
    button->setText(text);
    return button;
}

KLiteIconWidget *makeIcon(QWidget *parent, const QString &iconName, int size)
{
    auto *icon = new KLiteIconWidget(parent);
    icon->setIcon(KDrawHelper::loadIcon(iconName, parent));
    icon->setIconSize(px(size, size));
    // The widget is exactly as large as its icon, so layouts see no extra margin.
    icon->setFixedSize(px(size, size));
    return icon;
}

void setIcon(KLiteButton *button, const QString &iconNames, int size)
{
    button->setIcon(KDrawHelper::loadIcon(iconNames, button));
    button->setIconSize(px(size, size));
}

void setArrow(KLiteButton *button, const QString &iconNames)
{
    button->setArrowType(Qt::DownArrow);
    button->setArrowPosition(KLiteButton::ArrowRight);
    button->setArrowSize(px(16, 16));
    button->setArrowIcon(KDrawHelper::loadIcon(iconNames, button));
}

KLiteButton *makeCloseButton(QWidget *parent)
{
    return makeCross(parent, "KLiteButton", "close;close_hover;close_down", 16);
}

KLiteButton *makePlateCloseButton(QWidget *parent)
{
    return makeCross(parent, "ZephCloseButton", "open_share_close", 24);
}

void styleLabel(QLabel *label, const QString &themeClass, const QString &property, int pixelSize,
                const QColor &defaultColor)
{
    // The label's own font at the given size is the fallback handed to the theme lookup, just as
    // defaultColor is for the colour.
    QFont font = label->font();
    font.setPixelSize(px(pixelSize));
    label->setFont(KDrawHelper::getFontFromTheme(themeClass, property, font));
    KCloudModuleUtil::setPaletteColor(
        label, QPalette::WindowText,
        KDrawHelper::getColorFromTheme(themeClass, property, defaultColor));
}

void setPlainToolTip(QWidget *widget, const QString &text)
{
    // QToolTip guesses the format from the text. A text such as "<b>x</b>" is therefore escaped
    // and appears with its tags, while one that would not pass for markup is set unchanged.
    widget->setToolTip(Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text);
}

void paintThemedBackground(QWidget *widget, const QString &themeClass)
{
    // Without such a theme class nothing is painted, and what lies behind the widget stays
    // visible.
    if (!KDrawHelper::hasThemeClass(themeClass))
        return;
    // Painting on a widget works only during its paint event, so call this from paintEvent().
    QPainter painter(widget);
    KDrawHelper::drawBackGround(&painter, widget->rect(), themeClass);
}

void addShadowBorder(QWidget *window)
{
    const int width = px(KCloudModuleUtil::isSyncAssistMode() ? 20 : 8);
    auto *border = new KLiteShadowBorder(window, window, true, width);
    // Takes the radius of the share page theme, whatever theme class the window has, with 2 as the
    // fallback.
    border->setRadius(
        px(KDrawHelper::getHintFromTheme("sharePageTheme", KDrawHelper::Prop_BorderRadius, 2)));
}

} // namespace PageControls
