/*
 * Resolves the library's factory function at run time and hands its proxy to the caller, who owns
 * it.
 */
#include "support/library.h"

#include "support/fixture.h"

#include <QLibrary>

std::unique_ptr<KNuvCloudWidgetsProxyBase> createProxyFromLibrary(const QString &callerType)
{
    QLibrary library(programPath("../lib/libknuvcloudmodule.so"));
    library.setLoadHints(QLibrary::PreventUnloadHint);
    // The type comes from the header's declaration, so the two cannot drift apart.
    const auto createProxy = reinterpret_cast<decltype(&CreateNuvCloudWidgetsProxy)>(
        library.resolve("CreateNuvCloudWidgetsProxy"));
    if (!createProxy)
        qFatal("%s", qPrintable(library.errorString()));
    return std::unique_ptr<KNuvCloudWidgetsProxyBase>(createProxy(callerType));
}
