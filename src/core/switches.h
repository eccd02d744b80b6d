#pragma once

// The module's feature switches, readable from any thread. Unless noted, the first answer holds
// for the life of the process.
namespace KCloudModuleUtil {

// These two decide which generation of the share window, and which of its pages, exist.
bool isSyncAssistMode();
bool isShareCoopV2();

// Not cached. Reads the same product switches as isSyncAssistMode, but they default to off.
bool isUseSyncAssist();
// Not cached.
bool isSupportNuvScanFormat();
// Follows the edition switch; only the stored setting is cached.
bool isSupportSendFileWindow();

bool isSupportRestartZephProcess();
bool isSupportBrowseFileDlgTop();
bool isSupportExternalTeam();
bool isSupportJsRouterWebWidgetLoadDefaultOnClose();
bool isSupportJsRouterWebWidgetReclaimAndReuse();
bool isSupportJsRouterWebWidgetUsingOversizedCanvas();
bool isCloseCoopInEscapeModeSharePanelEnable();

// Whether a closed share window is kept for reuse, and for how many milliseconds.
bool isDelayDeleteEnable();
int delayDeleteTime();

bool isSupportContactCard();

} // namespace KCloudModuleUtil
