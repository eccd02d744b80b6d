#pragma once

#include <QString>

namespace KNuvShare {

// Tells the sync service that collaboration on a file may have been switched. Nothing comes back.
void updateCooperationStatus(const QString &fileId, const QString &groupId);

} // namespace KNuvShare
