#pragma once

#include <QStringList>

// Starting other programs, never through a shell. Every attempt is noted in the profile's journal
// "commands" as {"program", "arguments", "started"}.
namespace pelo {

namespace ksafe {

class KProcess
{
public:
    // Only the suite's own programs are started.
    static bool StartDetach(const QString &program, const QStringList &arguments,
                            const QString &workingDirectory = {}, qint64 *processId = nullptr);

    // Whether the path is an executable of this installation.
    static bool checkApplicationSafe(const QString &path);
    // Whether the text is a web address with a host.
    static bool checkUrl(const QString &url);
};

// Shows a file or folder in the file manager; false when it does not exist. The journal names the
// program "fileManager", with the path as its argument. Where no file manager answers on D-Bus, the
// program of host.json's "fileManager" opens the folder: a name without a folder is found on $PATH,
// and a program that another account may have put there or changed is not started.
bool exploreTo(const QString &path, bool bringToFront);

} // namespace ksafe

namespace kunsafe {

// `parameters` is split at blanks outside double quotes; three quotes stand for a literal one.
bool KShellExecuteExW(const QString &program, const QString &parameters);

} // namespace kunsafe
} // namespace pelo
