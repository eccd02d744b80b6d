#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// The way to the profile's page server, the program nuvpages, which stands in for the cloud's web
// sites. It ends with the profile's last host.
namespace ozmlite::pageServer {

// Makes sure that the profile's own page server serves, and waits until it does: starts it unless
// it runs, and starts another beside it where the one that runs cannot prove itself. Call it
// before anything asks the domain manager for an address, since the port is known only then. It
// waits for the servers, so the GUI thread calls it only while a host starts.
bool ensureRunning();

// Whether this process has called ensureRunning(), and so keeps a server.
bool keepsOne();

// For a process that keeps a server: brings it back where it has gone or cannot prove itself, with
// a line in the log. Asked on the GUI thread, it returns at once and does so on a thread of its
// own. Call it before making a page's address.
void keepRunning();

// Whether the server that is published now has proven itself to this process; asks nobody. The
// second also asks that the loopback addresses were found to be those proven within the last
// second.
bool isServing();
bool isServingAtKnownAddresses();

// Does what ensureRunning() does on a thread of its own, then tells `done` whether a server serves,
// on the thread of `context`, unless that has gone by then. The second form takes the proof of the
// server that serves now again, as for one whose page stalls: one that no longer answers, as a
// frozen process does not, is replaced.
void whenServing(QObject *context, const std::function<void(bool)> &done);
void whenServingAgain(QObject *context, const std::function<void(bool)> &done);

// Whether the address is one of a page of the profile's servers: of the one published now, or of
// one that has proven itself to this process.
bool isPageOf(const QUrl &page);

// A page of a server of the profile's, at the port on which the server serves now: one that has
// started again serves on another. Other addresses stay as they are.
QUrl currentAddress(const QUrl &page);

// Whether the profile's own page server runs and answers on the port, which it shows by its answer
// to a challenge that only the holder of the token can give, at each address where a browser may
// reach the port. Another account may listen on a port that a server that has gone left
// published. A proof holds for as long as that server runs and answers, at the loopback addresses
// that there were when it was given: one that appears later is proven too before a page is
// trusted again. On the GUI thread, a server that has not proven itself yet is waited for only
// briefly; it is asked on, and trusted once it has answered.
bool answersOn(int port);

// "http://127.0.0.1:PORT", and the secret that its routes below /_api ask for. Other users and
// foreign pages can reach the port, but not this.
struct Access
{
    QString url;
    QString token;
};
Access access();

// The way to the server that serves the published port, as it proved itself to this process, so
// that its port and token belong together; the published one where none has proven itself there.
Access servingAccess();

} // namespace ozmlite::pageServer
