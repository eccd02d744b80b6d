#pragma once

#include "share/common/share_enum.h"

#include <QJsonObject>

// What a preloaded page knows about its file.
struct PreloadSubject
{
    QString fileId;
    QString groupId;
    QString opSource;
    // "fileInfo", "link" and "userAcl", as far as they have arrived.
    QJsonObject webPageData;
    // Those of the last page jump.
    QJsonObject options;
};

// The object that makes a preloaded web page show a page type. `screenHeight` is what is available
// to the page, in pixels.
QJsonObject buildClientPreloadData(ShareEnum::PageType type, const PreloadSubject &subject,
                                   const QJsonObject &pageData, int screenHeight);
