#pragma once

#include <QString>

namespace pelo::ksafe {

// A shared library of this installation. Once loaded, it stays for the life of the process.
class KLibrary
{
public:
    explicit KLibrary(const QString &path);

    // Refuses a library from anywhere else. The attempt is noted in the journal "libraries".
    bool loadPlugin() const;

private:
    QString m_path;
};

} // namespace pelo::ksafe
