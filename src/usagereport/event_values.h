#pragma once

#include "usagereport/post_event.h"

#include <ozmlite/app/cloud_user_info.h>

#include <QJsonObject>

#include <optional>

// The values that several usage events derive in the same way.
namespace ShareDataCollectEvents {

// Nothing when no event can be posted or the host has no user record; else possibly signed out.
std::optional<KCloudUserInfo> reportingUser();

// A signed-out user counts as "company", which the readers of the events expect.
QString identityText(const KCloudUserInfo &user);

// Whether the user is the creator: "1" or "0", and "2" when that is not known.
QString creatorFlag(const KCloudUserInfo &user, const QString &creatorId, bool known);

// Puts whom the link lets do what under `key`; nothing for a permission that has no name. Returns
// whether the link was found to be open to anyone.
bool addLinkPermission(EventParams &params, const QString &key, const QJsonObject &link, bool open);

// Marks the events of a product that has the send-file window.
void addFunctionVersion(EventParams &params);

// The "clickSource" of the JSON text that callers pass as "CommonUploadToCloudSource".
QString clickSourceOf(const QString &uploadSource);

QString suffixOf(const QJsonValue &fileName);
// The host's application type, such as "nuv" or "flow".
QString appTypeOfSuffix(const QString &suffix);
bool isDocumentApp(const QString &appName);

} // namespace ShareDataCollectEvents
