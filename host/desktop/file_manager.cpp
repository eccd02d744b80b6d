/*
 * Sends a single ShowItems call over the session bus and judges success by the kind of error that
 * comes back, blocking for 300 ms at most.
 */
#include "desktop/file_manager.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QUrl>

namespace desktop {
namespace {

constexpr char fileManagerName[] = "org.freedesktop.FileManager1";
constexpr int refusalTimeoutMs = 300;

} // namespace

bool showInFileManager(const QString &absolutePath)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;

    auto request = QDBusMessage::createMethodCall(fileManagerName, "/org/freedesktop/FileManager1",
                                                  fileManagerName, "ShowItems");
    // A space in the path goes out as %20.
    request << QStringList{QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded)}
            << QString();
    // The bus refuses at once; silence means that the file manager is still starting.
    const QDBusError error = bus.call(request, QDBus::Block, refusalTimeoutMs);
    // An error other than NoReply, such as an unknown service, gives false.
    return !error.isValid() || error.type() == QDBusError::NoReply;
}

} // namespace desktop
