#include "support/sandbox.h"

#include <pelo/profile.h>
#include <pelo/settings.h>

#include <QDir>

#include <csignal>

// The root has a short name because socket paths below it are limited to 108 bytes.
Sandbox::Sandbox()
    : m_root("/tmp/kXXXXXX")
{
    const QString profile = m_root.filePath("profile");
    QDir().mkpath(profile + "/Downloads");

    // A write past the file-size limit then fails as on a full disk, in this process and in those
    // it starts, instead of ending the process; see FullDisk.
    std::signal(SIGXFSZ, SIG_IGN);

    qputenv("HOME", QFile::encodeName(profile));
    qputenv("TMPDIR", QFile::encodeName(m_root.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_root.path()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "xcb");
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "LANGUAGE"})
        qunsetenv(name);

    const QString problem = pelo::profile::activate(profile);
    if (!problem.isEmpty())
        qFatal("%s", qUtf8Printable(problem));
    pelo::profile::setValue("fileManager", "");
    // The share page gives up loading after ten seconds, which a loaded machine can take. A test
    // of that limit sets its own before the first page.
    pelo::KNUVCloudSettings settings;
    settings.setValue("usercenter/share/shareWebLoadTimeout", 600000);
    // As the module's own stores leave it, so that the next start finds nothing open to others.
    settings.sync();
    pelo::profile::keepPrivate(settings.fileName());
}
