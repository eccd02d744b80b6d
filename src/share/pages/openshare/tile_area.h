#pragma once

#include "share/common/type_tables.h"
#include "share/pages/openshare/tile.h"

#include <ozmlite/widgets/lite_widget.h>

#include <QMap>

class KLiteButton;
class KLiteLabel;

// The lower card of the open-share page. Its tiles appear once the document is known.
class OpenShareTileArea : public KLiteWidget
{
    Q_OBJECT

public:
    OpenShareTileArea(QWidget *parent, KNuvShare::ComponentType component);

    // Null for a tile that is not offered.
    KLiteButton *tile(OpenShareTile tile) const { return m_tiles.value(tile); }
    // What the area adds to the page, in pixels.
    int extraHeight() const;

    // Lays out the tiles that suit the document. Only the first call counts.
    void settle(const QString &suffix, bool isCloudFile);
    // Below the text of the send-file tile.
    void showSuffix(const QString &suffix);

signals:
    void tileClicked(OpenShareTile tile);

private:
    QMap<OpenShareTile, KLiteButton *> m_tiles;
    KLiteLabel *m_suffixLabel = nullptr;
    bool m_settled = false;
    bool m_twoRows = false;
};
