#pragma once

#include <QColor>

class KCustomFlatButton;
class QLabel;

// Styles the controls of the access-record window from that window's theme class. Each value has a
// default for a theme that lacks it; sizes are device-independent.
namespace FileViewLogTheme {

struct StateColors
{
    QColor normal;
    QColor hover;
    QColor pressed;
};

inline constexpr char themeClass[] = "KNuvCloudWidget_FileViewLogWidget";
inline const QColor strongText(54, 66, 90);
inline const QColor mediumText(79, 93, 121);
inline const QColor weakText(139, 151, 175);

// From PROPERTY, PROPERTY-hover and PROPERTY-down.
StateColors stateColors(const QString &property, const StateColors &defaults);

void styleLabel(QLabel *label, const QString &property, int size, const QColor &color);
void styleButtonText(KCustomFlatButton *button, const QString &property, const StateColors &colors);

} // namespace FileViewLogTheme
