#pragma once

// How the other processes of a profile find its page server.
namespace pages {

// Names in the profile's runtime folder. The lock is held while the server takes requests.
inline constexpr char runningLockName[] = "pages.running";
inline constexpr char tokenFileName[] = "pages.token";

// The key in host.json under which the server publishes its port.
inline constexpr char portSetting[] = "domains/port";

} // namespace pages
