#include "share/common/share_enum.h"

// QMetaEnum::keyToValue would also accept a name with its class in front.
int KNuvShare::keyToValue(const QMetaEnum &enumeration, const QString &name)
{
    for (int index = 0; index < enumeration.keyCount(); ++index) {
        if (name == QLatin1String(enumeration.key(index)))
            return enumeration.value(index);
    }
    return -1;
}
