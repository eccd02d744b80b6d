// Sends back whatever arrives on the local socket that its argument names: a benchmark's floor.

#include <QCoreApplication>
#include <QLocalSocket>

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    QLocalSocket socket;
    QObject::connect(&socket, &QLocalSocket::disconnected, &QCoreApplication::quit);
    QObject::connect(&socket, &QLocalSocket::readyRead, &socket, [&] {
        socket.write(socket.readAll());
        socket.flush();
    });
    socket.connectToServer(QCoreApplication::arguments().value(1));
    return socket.waitForConnected() ? QCoreApplication::exec() : 1;
}
