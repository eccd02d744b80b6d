#pragma once

#include <QString>
#include <QUrl>

// The way to the profile's page server, the program nuvpages, which stands in for the cloud's web
// sites. It ends with the profile's last host.
namespace ozmlite::pageServer {

// Makes sure that the profile's own page server serves, and waits until it does: starts it unless
// it runs, and starts another beside it where the one that runs cannot prove itself. Call it
// before anything asks the domain manager for an address, since the port is known only then.
bool ensureRunning();

// For a process that has called ensureRunning(): brings the server back where it has gone or
// cannot prove itself, with a line in the log. Call it before making a page's address.
void keepRunning();

// A page of a server of the profile's, at the port on which the server serves now: one that has
// started again serves on another. Other addresses stay as they are.
QUrl currentAddress(const QUrl &page);

// Whether the profile's own page server runs and answers on the port, which it shows by its answer
// to a challenge that only the holder of the token can give, at each address where a browser may
// reach the port. Another account may listen on a port that a server that has gone left
// published. A proof holds for as long as that server runs.
bool answersOn(int port);

// "http://127.0.0.1:PORT", and the secret that its routes below /_api ask for. Other users and
// foreign pages can reach the port, but not this.
struct Access
{
    QString url;
    QString token;
};
Access access();

} // namespace ozmlite::pageServer
