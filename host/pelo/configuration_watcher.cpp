#include "pelo/configuration_watcher.h"

#include "pelo/profile.h"

#include <QFile>
#include <QFileSystemWatcher>

namespace pelo {
namespace {

QString configurationPath()
{
    return profile::path("host.json");
}

QByteArray currentContent()
{
    QFile file(configurationPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

ConfigurationWatcher::ConfigurationWatcher(QObject *parent)
    : QObject(parent)
    , m_content(currentContent())
{
    // Queued, since the thread that makes this object may hand it to another one first.
    QMetaObject::invokeMethod(this, &ConfigurationWatcher::startWatching, Qt::QueuedConnection);
}

void ConfigurationWatcher::startWatching()
{
    m_watcher = new QFileSystemWatcher({profile::directory()}, this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &ConfigurationWatcher::check);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ConfigurationWatcher::check);
    check();
}

void ConfigurationWatcher::check()
{
    // Saving replaces the file, which ends the watch on it.
    if (m_watcher->files().isEmpty() && QFile::exists(configurationPath()))
        m_watcher->addPath(configurationPath());

    // An editor that writes in place leaves the file empty for a moment.
    const QByteArray content = currentContent();
    if (content.isEmpty() || content == m_content)
        return;
    m_content = content;
    emit changed();
}

} // namespace pelo
