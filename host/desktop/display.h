#pragma once

#include <QString>

namespace desktop {

// Why no connection can be made to the X server that DISPLAY names, or nothing when one can. For
// the GUI thread, before the application object is made.
QString displayProblem();

} // namespace desktop
