#pragma once

#include "support/page_server.h"

#include <ozmlite/app/page_server.h>

// The page server, as a host has it: proven once at the start, and looked at again before each
// page's address is made.
class HostPageServer : public PageServer
{
public:
    HostPageServer()
        : m_isProven(ozmlite::pageServer::ensureRunning())
    {
    }

    bool isProven() const { return m_isProven; }

private:
    const bool m_isProven;
};
