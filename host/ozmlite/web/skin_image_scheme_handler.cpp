#include "ozmlite/web/skin_image_scheme_handler.h"

#include "ozmlite/widgets/draw_helper.h"
#include "ozmlite/widgets/lite_style.h"

namespace {

// The page chooses the size, and must not be able to exhaust our memory.
constexpr int largestSide = 1024;

enum IconSegment { Kind, Area, Width, Height, Name, IsFileIcon, IconSegmentCount };

QImage render(const QIcon &icon, const QSize &requested)
{
    const QSize size = requested.isEmpty()
        ? icon.availableSizes().value(0)
        : KLiteStyle::dpiScaledSize(requested.boundedTo({largestSide, largestSide}));
    return icon.pixmap(size).toImage();
}

} // namespace

KSkinImageSchemeHandler::KSkinImageSchemeHandler(FileIconSource fileIcon, QObject *parent)
    : KxWebViewSchemeHandler(parent)
    , m_fileIcon(std::move(fileIcon))
{
}

QImage KSkinImageSchemeHandler::image(const QUrl &url) const
{
    const QStringList segments = url.path().mid(1).split('/');
    if (segments[Kind] == "prop" && segments.size() == 3)
        return KDrawHelper::getImageFromTheme(segments[1], segments[2]);
    if (segments[Kind] != "icon" || segments.size() != IconSegmentCount)
        return {};

    const QIcon icon = segments[IsFileIcon] == "true" ? m_fileIcon(segments[Name])
                                                      : KDrawHelper::loadIcon(segments[Name]);
    return render(icon, {segments[Width].toInt(), segments[Height].toInt()});
}
