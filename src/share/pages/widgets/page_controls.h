#pragma once

#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/lite_icon_widget.h>
#include <ozmlite/widgets/lite_label.h>
#include <ozmlite/widgets/lite_style.h>

#include <QBoxLayout>

// The building blocks of the share pages. All lengths given here are device-independent.
namespace PageControls {

inline int px(int length)
{
    return KLiteStyle::dpiScaledInt(length);
}

inline QSize px(int width, int height)
{
    return KLiteStyle::dpiScaledSize(width, height);
}

inline QMargins px(int left, int top, int right, int bottom)
{
    return KLiteStyle::dpiScaledMargins(left, top, right, bottom);
}

// The layout of `owner`, or without one a layout to be nested.
QHBoxLayout *makeRow(QWidget *owner, const QMargins &margins = {}, int spacing = 0);
QVBoxLayout *makeColumn(QWidget *owner, const QMargins &margins = {}, int spacing = 0);

// A height of 0 is left to the text.
KLiteLabel *makeLabel(QWidget *parent, const QString &themeClass, int height,
                      const QString &text = {});
KLiteButton *makeButton(QWidget *parent, const QString &themeClass, const QString &text = {});
KLiteIconWidget *makeIcon(QWidget *parent, const QString &iconName, int size);
void setIcon(KLiteButton *button, const QString &iconNames, int size);
void setArrow(KLiteButton *button, const QString &iconNames);

// The page's title bar, a child of the page itself: on a screen too small for the page, the window
// keeps it in sight, with its close button, while the rest scrolls under it.
void markTitleBar(QWidget *bar);
bool isTitleBar(const QWidget *widget);

// A bare cross, and one on a plate that lights up under the pointer.
KLiteButton *makeCloseButton(QWidget *parent);
KLiteButton *makePlateCloseButton(QWidget *parent);

// Gives a label without a class of its own the font and colour of a property of `themeClass`.
void styleLabel(QLabel *label, const QString &themeClass, const QString &property, int pixelSize,
                const QColor &defaultColor);
// Shows the text as it is, even if it looks like markup.
void setPlainToolTip(QWidget *widget, const QString &text);

void paintThemedBackground(QWidget *widget, const QString &themeClass);
// Makes a frameless window stand out from what lies behind it.
void addShadowBorder(QWidget *window);

} // namespace PageControls
