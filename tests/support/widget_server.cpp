/*
 * Finds the widget server through its socket path: the kernel's socket table gives the listeners,
 * and the peer credentials of a connection give the process.
 */
#include "support/widget_server.h"

#include "support/fixture.h"

#include <QLocalSocket>

#include <sys/socket.h>

namespace widgetServer {

QString socketPath()
{
    return pelo::profile::runtimePath("_#_KNuvCloudWidgets_#__#_SERVER_KEY_0_#_");
}

int listenerCount()
{
    const QByteArray path = QFile::encodeName(socketPath());
    const QByteArray listeningFlags = " 00010000 ";
    // The table changes while it is read, which can repeat a line.
    QSet<QByteArray> listeners;
    for (const QByteArray &line : readFile("/proc/net/unix").split('\n')) {
        // Value 6 of the line is the inode, which tells two listeners on one path apart and makes
        // a repeated line count once.
        if (line.endsWith(path) && line.contains(listeningFlags))
            listeners.insert(line.simplified().split(' ').value(6));
    }
    return listeners.size();
}

qint64 pid()
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    // Stays zero when the connection fails, and so does the returned id.
    ucred peer = {};
    socklen_t size = sizeof(peer);
    if (socket.waitForConnected())
        ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size);
    return peer.pid;
}

} // namespace widgetServer
