#pragma once

#include <QJsonObject>

// The addresses of the web pages that workflows lead to.
namespace ShareWebAddress {

// Small pages, such as the certification form, exist in two families.
enum class Family { Components, V3Common };

// By the parameter "showCollaborationWeb".
Family requestedFamily(const QJsonObject &params);
// The same in sync-assist mode; otherwise always Components.
Family familyInSyncAssist(const QJsonObject &params);

// These are empty when the host knows no base address.
QString page(const QString &name, const QString &query);
// The query's "%1" is the file id, percent-encoded so that it cannot add items of its own.
QString filePage(const QString &name, const QString &query, const QString &fileId);
QString fileComponent(Family family, const QString &fileId, const QString &type);
QString certification(Family family);

} // namespace ShareWebAddress
