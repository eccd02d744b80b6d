#pragma once

#include <QObject>

namespace ozmlite {

QObject *findOrCreateService(const char *name, QObject *(*create)());

// The process's one T, made on first use from any thread. It lives in the application's thread and
// is destroyed with the application object. Null without an application object, and while
// host.json has "unavailable/NAME" set.
template<typename T>
T *hostService(const char *name)
{
    return static_cast<T *>(findOrCreateService(name, []() -> QObject * { return new T; }));
}

} // namespace ozmlite
