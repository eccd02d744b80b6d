/*
 * Tells an unset or empty DISPLAY apart from one that gives no connection, and words the problem
 * for each.
 */
#include "desktop/display.h"

#include "desktop/x11_connection.h"

namespace desktop {

QString displayProblem()
{
    const QString name = qEnvironmentVariable("DISPLAY");
    if (name.isEmpty())
        return "there is no X display; set DISPLAY";
    if (!X11Connection::instance())
        return QString("cannot reach the X display \"%1\"").arg(name);
    return {};
}

} // namespace desktop
