#pragma once

#include <QString>

// Decides whether the application may use a place outside its own folders. Everything is granted,
// except what lies in a folder that host.json lists under "application/deniedFolders".
class KAccessManager
{
public:
    enum Mode { Read = 1, Write = 2 };

    bool requestAccess(const QString &path, bool isFolder, Mode mode, bool mayAskUser);
    // Due after every request, also a refused one.
    void releaseAccess(const QString &path);
};

KAccessManager *GetAccessManager();
