#pragma once

namespace desktop {

// Holds back SIGTERM, SIGINT and SIGHUP from here on, so that one that comes while a program
// starts up is not lost; quitOnTermination() then acts on it. Call first thing in main.
void catchTermination();

// Makes those signals, also one caught earlier, quit the application's event loop with exit code 0,
// as a session that ends or a user who presses Ctrl+C would expect, so that windows and services
// are torn down in order. Call once, after the application object exists.
void quitOnTermination();

} // namespace desktop
