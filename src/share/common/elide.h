#pragma once

#include <QFont>
#include <QString>

// Elides on the right, in the text font of a theme class. The width is in logical pixels; one below
// 1 means the usual width of a file name.
QString elidedTextByTheme(const QString &text, int width, const QString &themeClass);

// The same for use on another thread: it reads the theme when it is made, on the GUI thread.
class ThemedTextElider
{
public:
    ThemedTextElider(int width, const QString &themeClass);

    QString elided(QString text) const;

private:
    QFont m_font;
    int m_pixelWidth;
};

// Elides on the right to a width in pixels; one below 1 leaves the text alone.
void elideText(const QFont &font, QString &text, int width);
