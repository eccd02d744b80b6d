#pragma once

namespace KCloudModuleUtil {

// Asks for the sync service to be started. False when nothing was asked for, also because the
// service already runs.
bool ensureZephProcessRunning();

bool queryHostCommonState();

} // namespace KCloudModuleUtil
