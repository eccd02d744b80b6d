#pragma once

#include "share/common/type_tables.h"
#include "share/pages/openshare/tile.h"

// What the account, the edition and the remote configuration decide about the open-share page.
namespace OpenShare {

// The form that shows the link, its permission and the ways to share it.
bool isRedesignOn();
// An edition without local files, which has nothing to send.
bool isPadFileSystem();

bool isTileOffered(OpenShareTile tile, KNuvShare::ComponentType component);
// Whether an export tile suits the document; true for any other tile. Without a suffix, the
// document is one of the running application.
bool isTileSuitable(OpenShareTile tile, const QString &suffix, bool isCloudFile);

// The name under which the remote configuration words texts for the component; empty where it has
// no wording of its own.
QString remoteWordingName(KNuvShare::ComponentType component);
// The wording that the remote configuration has under that name; usually empty.
QString remoteText(const QString &key, const QString &wordingName);

} // namespace OpenShare
