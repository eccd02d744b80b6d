#pragma once

#include <QString>

// The way to the profile's page server, the program nuvpages, which stands in for the cloud's web
// sites. It ends with the profile's last host.
namespace ozmlite::pageServer {

// Starts the server unless it runs, and waits until it listens. Call it before anything asks the
// domain manager for an address, since the port is known only then.
bool ensureRunning();

// "http://127.0.0.1:PORT", and the secret that its routes below /_api ask for. Other users and
// foreign pages can reach the port, but not this.
struct Access
{
    QString url;
    QString token;
};
Access access();

} // namespace ozmlite::pageServer
