#pragma once

#include <QJsonObject>
#include <QStringList>

// Which family of pages a preloaded page serves.
enum class WebType { Collaboration = 1, Components = 2 };

struct ShareAddress
{
    // Empty without the online-documents domain.
    QString url;
    // Whether it is the fourth generation's address, which is good for one file only.
    bool perFile = false;
};

// The address of a preloaded page, from the window's arguments and the page's web data.
ShareAddress buildShareUrl(WebType webType, bool showCollaborationWeb, const QJsonObject &initData,
                           const QJsonObject &webData);

// Appends the kinds of export, if there are any, to an address that has a query.
QString withExportList(const QString &address, const QStringList &exportList);
