#include "loaded_library.h"

#include <QFile>

#include <dlfcn.h>

namespace desktop {

std::optional<QFunctionPointer> resolveInLoadedLibrary(const QString &fileName, const char *symbol)
{
    // The handle is kept, so that the address stays valid when the first loader lets go.
    void *library = dlopen(QFile::encodeName(fileName).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return std::nullopt;
    return reinterpret_cast<QFunctionPointer>(dlsym(library, symbol));
}

QString libraryFileOf(const void *address)
{
    Dl_info info = {};
    return dladdr(address, &info) ? QFile::decodeName(info.dli_fname) : QString();
}

} // namespace desktop
