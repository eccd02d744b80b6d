#pragma once

#include <QHash>
#include <QString>

// The windows on the screen of the display that DISPLAY names, counted by their role: a test
// window's role is the id of the request that it answers. Empty without a display.
QHash<QString, int> windowsOnScreenByRole();
