#pragma once

#include <QString>

// What a program does to play the suite for the module. Both return what is wrong, or nothing.
namespace knuvhost {

// Before the application object is made; called later, it refuses and changes nothing. Without a
// directory, the default profile is taken.
[[nodiscard]] QString prepare(const QString &profileDirectory = {});

// After it is made: starts the profile's sync service and page server unless they run. Windows work
// without them too, and tell the user what is missing. Before prepare(), or after it refused, it
// does nothing and answers so at once, with the refusal's own reason.
[[nodiscard]] QString start();

} // namespace knuvhost
