#pragma once

#include "share/windows/window_context.h"

#include <QSize>

// Turning a caller's request into the state of a share window.

// The steps, under "SharePreLoadStatusType", by which the suite prepares a window unseen.
enum class PreloadStatus {
    None = 0,
    CreateAsDot = 1,
    PreloadedAsDot = 2,
    BecomeVisible = 3,
    StartSharing = 5,
    Preloaded = 6,
    StartOpenShare = 7,
};

// Lays the request's extension map over the share arguments.
void loadWidgetArgs(ShareState &state, const QVariantMap &extMap, ShareGeneration generation);
void initShareData(ShareState &state, ShareGeneration generation);
void updateShareSource(const ShareState &state, ShareGeneration generation);

// Reads the request's status, and copies what pages must know of it into the page data.
PreloadStatus takePreloadStatus(ShareState &state);

// The loading page while a document is being made ready to share.
inline constexpr QSize waitingPageSize(360, 282);
QJsonObject waitingText();

// Whether the share was started inside a document window.
bool isSharedFromDocument();

// The user's settings, each read once.
bool isPreloadEnabled();
bool isHideOpenSharePage();
