#pragma once

#include <QString>

// Puts the document's name and its link on the clipboard, and returns the toast's text, which says
// who may do what. For a company account `range` is a number and `permission` a display name. From
// any thread; without a GUI application it does nothing and returns an empty text.
QString copyLinkToClipboard(const QString &linkUrl, const QString &fileName, const QString &range,
                            const QString &permission, const QString &status);
