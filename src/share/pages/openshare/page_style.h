#pragma once

#include <ozmlite/widgets/lite_button.h>

// What the parts of the open-share page have in common.
namespace OpenShare {

inline constexpr char pageClass[] = "KNuvShareOpenShareWidget";
inline constexpr int rowHeight = 44;
inline constexpr qreal inactiveOpacity = 0.5;

// All parts translate in the context of the page.
QString tr(const char *source);
// The page's theme class for one of its parts.
QString theme(const char *part);
void setSpyName(QWidget *widget, const char *part);

// A row of the upper card: icon and text at the left, and a layout that ends at the right.
KLiteButton *makeCardRow(QWidget *parent, const char *themePart, const char *spyName,
                         const QString &iconName, const QString &text);
// The caption above a card.
void styleCaption(QWidget *label, const QString &property);
QWidget *makeSeparator(QWidget *parent);

} // namespace OpenShare
