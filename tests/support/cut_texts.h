#pragma once

#include <QStringList>

class QWidget;

// The texts of the visible labels and buttons below the widget that have less room than they need:
// a line narrower than its text, or wrapped lines that do not all fit.
QStringList cutTexts(const QWidget *widget);
