/*
 * Creates a button for each tile on offer, hidden and outside the grid, and arranges the suitable
 * ones once the document is known. settle() walks m_tiles, a map sorted by key, so the order on
 * screen is that of the OpenShareTile enumeration and not of the table of looks. extraHeight()
 * depends on what settle() and showSuffix() have done, so it has to be read again after them.
 */
#include "share/pages/openshare/tile_area.h"

#include "core/isolated_text.h"
#include "share/pages/openshare/page_style.h"
#include "share/pages/openshare/panel_options.h"
#include "share/pages/widgets/page_controls.h"

#include <QGridLayout>

using namespace PageControls;

namespace {

constexpr int columns = 4;
// Just under the icon: a margin of 6, the icon's 20 and a spacing of 2 make 28.
constexpr int captionTop = 29;
constexpr int captionLineHeight = 13;

struct TileLook
{
    OpenShareTile tile;
    const char *spyName;
    const char *icon;
    // The send-file tile has a text of its own instead.
    const char *caption;
    QSize size;
};

// clang-format off
constexpr TileLook tileLooks[] = {
    {OpenShareTile::SendFile, "btn_send_file_not_send", "send_file", nullptr, {77, 60}},
    {OpenShareTile::ExportImage, "btn_export_img", "export_img",
     QT_TRANSLATE_NOOP("KNuvShareOpenShareWidget", "export image"), {77, 60}},
    {OpenShareTile::ExportPdf, "btn_export_pdf", "export_pdf",
     QT_TRANSLATE_NOOP("KNuvShareOpenShareWidget", "export PDF"), {77, 60}},
    {OpenShareTile::ExportPureImagePdf, "btn_export_pure_img_pdf", "export_pdf",
     QT_TRANSLATE_NOOP("KNuvShareOpenShareWidget", "export pure image PDF"), {84, 60}},
    {OpenShareTile::SendToMyDevice, "share_send_to_my_device", "my_device",
     QT_TRANSLATE_NOOP("KNuvShareOpenShareWidget", "send to my device"), {77, 60}},
    {OpenShareTile::ShareTemplate, "btn_share_document_template", "change_to_template",
     QT_TRANSLATE_NOOP("KNuvShareOpenShareWidget", "share document templates"), {77, 70}},
};
// clang-format on

// A label that fills the tile from `top` down. Wrapped text needs the tile's margins too.
KLiteLabel *addCaption(KLiteButton *tile, const char *themePart, int top)
{
    KLiteLabel *label = makeLabel(tile, OpenShare::theme(themePart), 0);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFixedLineHeight(px(captionLineHeight));
    // A tile 60 high with a top of 29 leaves 31, enough for two lines of 13.
    label->setGeometry(tile->rect() - px(0, top, 0, 0));
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    label->show();
    return label;
}

KLiteButton *makeTile(QWidget *parent, const TileLook &look)
{
    KLiteButton *tile = makeButton(parent, OpenShare::theme("sendFile"));
    OpenShare::setSpyName(tile, look.spyName);
    setIcon(tile, look.icon, 20);
    tile->setIconPosition(KLiteButton::IconTop);
    tile->setAlignment(Qt::AlignTop);
    tile->setContentsMargins(px(2, 6, 2, 6));
    tile->setSpacing(px(2));
    tile->setRoundFlag(KDrawHelper::RoundAll);
    tile->setTextAutoElide(true);
    // The size has to be set before addCaption(), which takes the label's geometry from the tile's
    // rectangle.
    tile->setFixedSize(KLiteStyle::dpiScaledSize(look.size));
    tile->hide();
    if (look.caption) {
        KLiteLabel *caption = addCaption(tile, "sendFile", captionTop);
        caption->setWordWrap(true);
        caption->setText(OpenShare::tr(look.caption));
        // The caption sits in a child label, so the button has no text of its own to offer to
        // assistive tools.
        tile->setAccessibleName(caption->text());
    }
    return tile;
}

} // namespace

OpenShareTileArea::OpenShareTileArea(QWidget *parent, KNuvShare::ComponentType component)
    : KLiteWidget(parent)
{
    applyThemeClass(OpenShare::theme("sendFileLiteWidget"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(px(8, 8, 4, 8));
    grid->setHorizontalSpacing(px(2));
    grid->setVerticalSpacing(px(5));
    grid->setRowMinimumHeight(0, px(60));
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (const TileLook &look : tileLooks) {
        if (!OpenShare::isTileOffered(look.tile, component))
            continue;
        KLiteButton *button = makeTile(this, look);
        connect(button, &KLiteButton::clicked, this,
                [this, tile = look.tile] { emit tileClicked(tile); });
        m_tiles.insert(look.tile, button);
    }
}

int OpenShareTileArea::extraHeight() const
{
    // The result runs from 86 to 168 before scaling: a suffix line adds 10, and a second row 72.
    return px(86 + (m_suffixLabel ? 10 : 0) + (m_twoRows ? 72 : 0));
}

void OpenShareTileArea::settle(const QString &suffix, bool isCloudFile)
{
    if (std::exchange(m_settled, true))
        return;
    auto *grid = static_cast<QGridLayout *>(layout());
    int placed = 0;
    for (auto tile = m_tiles.cbegin(); tile != m_tiles.cend(); ++tile) {
        if (!OpenShare::isTileSuitable(tile.key(), suffix, isCloudFile))
            continue;
        // Unsuitable tiles do not advance the count, so they leave no gaps. The fifth tile placed
        // finds a count of 4 and goes to row 1, column 0.
        grid->addWidget(*tile, placed / columns, placed % columns, Qt::AlignLeft | Qt::AlignTop);
        (*tile)->show();
        ++placed;
    }
    m_twoRows = placed > columns;
}

void OpenShareTileArea::showSuffix(const QString &suffix)
{
    KLiteButton *sendFile = tile(OpenShareTile::SendFile);
    if (!sendFile)
        return;
    if (!m_suffixLabel) {
        // The tile grows first, because the label is fitted to its rectangle: 72 less a top of 42
        // leaves 30. Later calls only replace the text.
        sendFile->setFixedHeight(px(72));
        m_suffixLabel = addCaption(sendFile, "suffixLabel", captionTop + captionLineHeight);
    }
    // A suffix of DOCX reads (.docx).
    m_suffixLabel->setText("(." + KCloudModuleUtil::isolated(suffix.toLower()) + ')');
}
