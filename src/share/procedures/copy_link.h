#pragma once

#include <QJsonValue>
#include <QString>

// Whether an answer's link can be copied: text that is not blank.
bool isCopyableLink(const QJsonValue &linkUrl);

// Puts the document's name and its link on the clipboard, and returns the toast's text, which says
// who may do what. For a company account `range` is a number and `permission` a display name. From
// any thread; without a GUI application, or without a link to copy, it leaves the clipboard as it
// was and returns an empty text.
QString copyLinkToClipboard(const QString &linkUrl, const QString &fileName, const QString &range,
                            const QString &permission, const QString &status);
