#include "widgetservice/modal/modal_log.h"

#include <ozmlite/app/logger.h>
#include <pelo/settings.h>

void writeModalLog(const QString &text)
{
    KxLoggerLite::writeInfo("KxWindowModal", text);
}

bool isModalWindowLogEnabled()
{
    static const bool enabled =
        pelo::KNUVCloudSettings().value("modalWindowLog", "false").toString() == "true";
    return enabled;
}
