#pragma once

#include "share/common/share_enum.h"

// Where the share that this process shows was started. Share windows set it; pages and workflows
// read it.
namespace KNuvShare {

ShareEnum::ShareSource currentShareSource();
void setCurrentShareSource(ShareEnum::ShareSource source);

// From a request's "opSource". One that is unknown leaves the source as it is.
void updateShareSource(const QString &opSource);

} // namespace KNuvShare
