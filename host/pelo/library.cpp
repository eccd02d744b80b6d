/*
 * Loads a library only from below the installation's lib folder, and journals the outcome either
 * way.
 */
#include "pelo/library.h"

#include "pelo/dirs.h"
#include "pelo/profile.h"

#include <QDir>
#include <QLibrary>

namespace pelo::ksafe {

KLibrary::KLibrary(const QString &path)
    : m_path(path)
{
}

bool KLibrary::loadPlugin() const
{
    // Links are resolved before the comparison, so one that leads out of lib is refused.
    const QString file = QFileInfo(m_path).canonicalFilePath();
    const bool loaded =
        file.startsWith(QDir::cleanPath(dirs::frameworks({})) + '/') && QLibrary(file).load();
    profile::appendRecord("libraries", {{"path", m_path}, {"loaded", loaded}});
    return loaded;
}

} // namespace pelo::ksafe
