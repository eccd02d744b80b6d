#pragma once

#include <QFont>
#include <QString>

// Elides on the right, in the text font of a theme class. The width is in logical pixels; one below
// 1 means the usual width of a file name.
QString elidedTextByTheme(const QString &text, int width, const QString &themeClass);

// Elides on the right to a width in pixels; one below 1 leaves the text alone.
void elideText(const QFont &font, QString &text, int width);
