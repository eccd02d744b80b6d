#pragma once

namespace desktop {

// Makes SIGTERM, SIGINT and SIGHUP quit the application's event loop with exit code 0, as a
// session that logs out or a user who presses Ctrl+C would expect, so that windows and services
// are torn down in order. Call once, after the application object exists.
void quitOnTermination();

} // namespace desktop
