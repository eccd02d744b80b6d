#pragma once

// The tiles of the open-share page, in their order.
enum class OpenShareTile {
    SendFile,
    ExportImage,
    ExportPdf,
    ExportPureImagePdf,
    SendToMyDevice,
    ShareTemplate,
};
