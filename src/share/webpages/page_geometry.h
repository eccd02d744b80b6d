#pragma once

#include "share/common/share_enum.h"

#include <QJsonObject>
#include <QMargins>
#include <QSize>

// Sizes of the share dialog's cloud pages, before scaling. They follow the share switches.

// Whether the page type is one of the collaboration panel's, which draw their own margins.
bool isCollaborationPanel(ShareEnum::PageType type);

QSize preloadedPageSize(ShareEnum::PageType type);
QMargins preloadedPageMargins(ShareEnum::PageType type);
// The page's size around web content of the given size.
QSize preloadedPageSizeFor(ShareEnum::PageType type, const QSize &content);

// What the collaboration panel needs for the page data's collaborators, listing up to `maxRows`.
int collaborationPanelHeight(const QJsonObject &pageData, int maxRows = 5);
