#pragma once

class QSettings;

namespace KCloudModuleUtil {

// Writes what was changed through `settings` to its file, and reads the file back. A file that was
// not written whole, as on a full disk, is put back as it was, with a log line that names it.
// Returns whether the file now holds the changes.
bool storeSettings(QSettings &settings);

} // namespace KCloudModuleUtil
