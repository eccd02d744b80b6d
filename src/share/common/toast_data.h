#pragma once

#include "core/widgets/toast_types.h"

namespace KNuvShare {

// What stands under "toast" in the data of a share page.
inline QJsonObject toastData(ToastType type, const QString &text)
{
    return {{"toastType", int(type)}, {"text", text}};
}

} // namespace KNuvShare
