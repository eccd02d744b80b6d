#pragma once

#include "shell/request.h"

#include <memory>

namespace shell {

// What a process of the suite has around the module: the profile's background processes, the
// browser engine, the loaded library and one proxy. Lives within the application object's life.
class HostSession
{
public:
    ~HostSession();

    // Returns what went wrong, or nothing.
    [[nodiscard]] QString start(const QString &callerType);
    Proxy &proxy() const { return *m_proxy; }

private:
    std::unique_ptr<Proxy> m_proxy;
};

} // namespace shell
