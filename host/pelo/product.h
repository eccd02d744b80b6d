#pragma once

#include <QStringList>

namespace pelo {

// The running application of the suite: "nuv", "qz", "vyp", "pdf" or another name.
QString appName();

namespace product {

// A place in the user's settings.
struct PELORegInfo
{
    QString organization;
    QString application;
    QStringList groups;
};

bool getFuncSwitchState(const QString &name, bool defaultValue, const PELORegInfo &regInfo = {});
// The user's setting at `regInfo` overrides the product's switch.
bool getFuncRegSwitchState(const QString &name, bool defaultValue, const PELORegInfo &regInfo);

// Whether the cloud folder holds placeholders that the system fetches on demand.
bool isWin10NuvDriveModeOn();

} // namespace product
} // namespace pelo

namespace kentrycontrol {

// Whether the product hides an entry of the user interface, such as "entry/share/exportPdf".
bool isEntryNeedHide(const QString &entry);

} // namespace kentrycontrol
