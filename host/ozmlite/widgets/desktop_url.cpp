#include "desktop_url.h"

#include <pelo/profile.h>

#include <QDesktopServices>
#include <QJsonArray>

void ozmlite::openOnDesktop(const QUrl &url, bool bringToFront)
{
    pelo::profile::appendRecord("commands",
                                {{"program", "urlHandler"},
                                 {"arguments", QJsonArray{url.toString()}},
                                 {"bringToFront", bringToFront},
                                 {"started", QDesktopServices::openUrl(url)}});
}
