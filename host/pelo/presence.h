#pragma once

// A profile's background processes run for as long as one of its host processes does.
namespace pelo {

// Counts this process as a host until it ends. Call it before looking for a background process: it
// waits for those that have already decided to end.
void joinProfile();

// For a background process: quits the application once the profile has no host left.
void quitWithLastHost();

} // namespace pelo
