#pragma once

#include <QString>

// From now on a Qt warning fails the running test.
void failOnQtWarnings();

// Lets warnings that contain `text` pass for the rest of the test.
void allowQtWarning(const QString &text);
