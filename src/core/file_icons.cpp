#include "core/file_icons.h"

#include "core/file_type_icon_engine.h"

#include <ozmlite/app/core_application.h>
#include <ozmlite/app/file_filter.h>
#include <ozmlite/widgets/draw_helper.h>

namespace KCloudModuleUtil {
namespace {

struct IconGroup
{
    const char *iconName;
    const char *suffixes;
};

constexpr IconGroup iconGroups[] = {
    {"filetypeicon_nuv", "word nuv nuvt doc docx dot rtf docm dotm wdoc dotx odt"},
    {"filetypeicon_qz",
     "excel csv dbf dif qz qzt xls xlsx xlsm xlsb xlam xltx xltm xlt xla xlw uxdc prn wxls ods "
     "odc"},
    {"filetypeicon_vyp", "vyd vydt pptx ppt pptm ppsx pps ppsm potx pot potm wpd wppt odp"},
    {"filetypeicon_pdf", "pdf"},
    {"filetypeicon_flow", "pom vsd vsdx"},
    {"filetypeicon_mind", "pof xmind pos"},
    {"filetypeicon_note", "nuvnote"},
    {"filetypeicon_form", "form"},
    {"filetypeicon_txt", "txt text"},
    {"filetypeicon_pic", "png jpg jpeg bmp tga tif tiff psd ico heic gif webp"},
    {"filetypeicon_svg", "svg ps eps ai wmf emf"},
    {"filetypeicon_htm", "html htm mht mhtml"},
    {"filetypeicon_xml", "xml"},
    {"filetypeicon_url", "url webloc"},
    {"filetypeicon_zip", "zip rar 7z gz deb rpm"},
    {"filetypeicon_video", "avi mp4 mkv wmv mov rm rmvb mpg m4v flv vob h264 3gp swf"},
    {"filetypeicon_audio", "wav mp3 mpa m4a aif ogg ape wma mid"},
    {"filetypeicon_ttf", "ttf otf ttc"},
    {"filetypeicon_msi", "exe msi dmg apk"},
    {"filetypeicon_ebook", "epub mobi"},
    {"filetypeicon_h5", "h5"},
    {"filetypeicon_otl", "otl motl"},
    {"filetypeicon_dbt", "dbt"},
    {"filetypeicon_nuvsc", "nuvsc"},
    {"filetypeicon_ofd", "ofd"},
    {"filetypeicon_uof", "uof"},
};

} // namespace

QString fileTypeIconName(const QString &suffix)
{
    for (const IconGroup &group : iconGroups) {
        if (QString(group.suffixes).split(' ').contains(suffix, Qt::CaseInsensitive))
            return group.iconName;
    }
    return "filetypeicon_other";
}

QIcon fileTypeIcon(const QString &suffix)
{
    if (const KFileTypeService *fileTypes = KCoreApplication::getFileTypeService()) {
        const QString path = fileTypes->iconFilePath(suffix);
        if (!path.isEmpty())
            return QIcon(new KFileTypeIconEngine(path));
    }

    const QIcon icon = KDrawHelper::loadFileIconBySuffix(suffix);
    if (!icon.isNull())
        return icon;
    const bool isInstaller = QStringList{"exe", "apk", "dmg"}.contains(suffix);
    return KDrawHelper::loadFileIconByType(isInstaller ? "msi" : "other");
}

QIcon fileListTypeIcon(const QString &suffix)
{
    const QIcon icon = fileTypeIcon(suffix);
    if (!icon.isNull())
        return icon;
    return KDrawHelper::loadIcon(
        fileTypeIconName(suffix).replace("filetypeicon_", "filelist_type_"));
}

} // namespace KCloudModuleUtil
