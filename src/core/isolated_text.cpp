#include "core/isolated_text.h"

namespace KCloudModuleUtil {

QString isolated(const QString &value)
{
    constexpr QChar firstStrongIsolate(0x2068);
    constexpr QChar popDirectionalIsolate(0x2069);
    return firstStrongIsolate + value + popDirectionalIsolate;
}

} // namespace KCloudModuleUtil
