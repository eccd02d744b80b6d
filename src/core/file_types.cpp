#include "core/file_types.h"

#include "core/switches.h"

#include <ozmlite/app/core_application.h>
#include <ozmlite/app/file_filter.h>
#include <pelo/settings.h>

#include <QFileInfo>

namespace KCloudModuleUtil {
namespace {

QStringList words(const QString &text)
{
    return text.split(' ');
}

QStringList exportSuffixes()
{
    QStringList suffixes =
        words("doc docx nuv docm dotm xls xlsx xlsm csv qz ppt pptx vyp vyd pptm potm pdf");
    if (isSupportNuvScanFormat())
        suffixes << "nuvsc";
    return suffixes;
}

QStringList onlineEndings()
{
    QStringList endings =
        words(".wdoc .wxls .wppt .h5 .pom .pof .nuvnote .form .ckt .otl .motl .dbt .kw .link");
    if (isSupportNuvScanFormat())
        endings << ".nuvsc";
    // An empty ending would match every path.
    const QString configured = pelo::KNUVCloudSettings().value("onlineFileFormat").toString();
    return endings + configured.split(';', Qt::SkipEmptyParts);
}

struct FileKind
{
    const char *label;
    const char *patterns;
    bool isNormalFile = false;
};

constexpr FileKind fileKinds[] = {
    {QT_TRANSLATE_NOOP("QObject", "NUV/Word Files"),
     "*.nuv; *.nuvt; *.doc; *.dot; *.docx; *.dotx; *.docm; *.dotm", true},
    {QT_TRANSLATE_NOOP("QObject", "QZ/Excel Files"),
     "*.qz; *.qzt; *.xls; *.xlt; *.xlsx; *.xlsm; *.xltx; *.xltm; *.xlsb", true},
    {QT_TRANSLATE_NOOP("QObject", "VYP/PowerPoint Files"),
     "*.vyd; *.vydt; *.ppt; *.pps; *.pot; *.pptx; *.ppsx; *.potx", true},
    {QT_TRANSLATE_NOOP("QObject", "Single Web Page Files"), "*.mht; *.mhtml"},
    {QT_TRANSLATE_NOOP("QObject", "Web Pages"), "*.htm; *.html"},
    {QT_TRANSLATE_NOOP("QObject", "Text Files"), "*.txt; *.csv; *.prn"},
    {QT_TRANSLATE_NOOP("QObject", "Pdf Files"), "*.pdf", true},
    {QT_TRANSLATE_NOOP("QObject", "Rtf Files"), "*.rtf"},
    {QT_TRANSLATE_NOOP("QObject", "XML Files"), "*.xml"},
    {QT_TRANSLATE_NOOP("QObject", "DBase Files"), "*.dbf"},
    {QT_TRANSLATE_NOOP("QObject", "DIF Files"), "*.dif"},
    {QT_TRANSLATE_NOOP("QObject", "All Data Sources"),
     "*.odc;*.udl;*.dsn;*.iqy;*.dqy;*.mdb;*.accdb;*.dbc"},
    {QT_TRANSLATE_NOOP("QObject", "Query Files"), "*.iqy; *.dqy"},
    {QT_TRANSLATE_NOOP("QObject", "Access Databases"), "*.mdb;*.accdb"},
};

QString filterEntry(const QString &label, const QString &shown, const QString &patterns)
{
    return QString("%1(%2)|%3").arg(label, shown, patterns);
}

QString buildDialogFilter()
{
    QStringList entries;
    QStringList normalLabels;
    QStringList normalPatterns;
    for (const FileKind &kind : fileKinds) {
        const QString label = QObject::tr(kind.label);
        entries << filterEntry(label, kind.patterns, kind.patterns);
        if (kind.isNormalFile) {
            normalLabels << label;
            normalPatterns << kind.patterns;
        }
    }
    entries.prepend(
        filterEntry(QObject::tr("Normal Files"), normalLabels.join(';'), normalPatterns.join(';')));
    entries.prepend(filterEntry(QObject::tr("All Files"), "*.*", "*.*"));
    return entries.join('|');
}

} // namespace

bool isRadareSuffix(const QString &suffix)
{
    static const QStringList suffixes =
        words("nuv nuvt doc docx docm dot dotx dotm qz qzt xls xlt xlsx xltx xlsm xltm "
              "ppt pptx pptm potx potm vyd vydt pot pps ppsx ppsm");
    return suffixes.contains(suffix);
}

bool isRegularDocumentSuffix(const QString &suffix)
{
    static const QStringList others = words("dbt otl motl tabulo form pom pof kw nuvsc ckt");
    return !others.contains(suffix);
}

bool isExportSupportedSuffix(const QString &suffix)
{
    static const QStringList suffixes = exportSuffixes();
    return suffixes.contains(suffix, Qt::CaseInsensitive);
}

bool isPomPofSuffix(const QString &suffix)
{
    return QStringList{"pom", "pof"}.contains(suffix, Qt::CaseInsensitive);
}

bool isPdfFile(const QString &path)
{
    return QFileInfo(path).suffix().compare("pdf", Qt::CaseInsensitive) == 0;
}

bool isOnlineFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const KFileTypeService *fileTypes = KCoreApplication::getFileTypeService();
    if (fileTypes && fileTypes->isOnlineDocumentType(QFileInfo(path).suffix()))
        return true;

    static const QStringList endings = onlineEndings();
    return std::any_of(endings.begin(), endings.end(), [&path](const QString &ending) {
        return path.endsWith(ending, Qt::CaseInsensitive);
    });
}

bool isTmpGroupType(const QString &groupType)
{
    return groupType == "tmp" || groupType == "corptmp";
}

bool isNormalGroupType(const QString &groupType)
{
    return QStringList{"normal", "corpnormal", "corpdep", "corpindex"}.contains(groupType);
}

QString openFileDialogFilter()
{
    static const QString filter = buildDialogFilter();
    return filter;
}

} // namespace KCloudModuleUtil
