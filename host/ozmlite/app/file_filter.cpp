#include "ozmlite/app/file_filter.h"

#include "ozmlite/app/host_service.h"

#include <pelo/profile.h>

namespace {

struct Application
{
    KFileFilter::AppType type;
    QString name;
    QStringList ownSuffixes;
    QStringList importedSuffixes;
};

const Application &applicationFor(const QString &suffix)
{
    static const Application none{KFileFilter::Unknown, {}, {}, {}};
    static const Application applications[] = {
        {KFileFilter::Nuv,
         "nuv",
         {"nuv", "nuvt", "doc", "docx", "docm", "dot", "dotx", "dotm"},
         {"rtf", "txt", "xml", "htm", "html", "mht", "mhtml", "uof", "uot"}},
        {KFileFilter::Vyp,
         "vyp",
         {"vyp", "vyd", "vydt", "ppt", "pptx", "pptm", "pps", "ppsx", "ppsm", "pot", "potx",
          "potm"},
         {"uop"}},
        {KFileFilter::Qz,
         "qz",
         {"qz", "qzt", "xls", "xlsx", "xlsm", "xlsb", "xlt", "xltx", "xltm", "csv"},
         {"dbf", "prn", "uos"}},
        {KFileFilter::Pdf, "pdf", {"pdf"}, {}},
        {KFileFilter::Flow, "flow", {"pom", "pof"}, {}},
        {KFileFilter::Outline, "otl", {"otl", "motl"}, {}},
    };
    const QString lowerCase = suffix.toLower();
    for (const Application &application : applications) {
        if (application.ownSuffixes.contains(lowerCase)
            || application.importedSuffixes.contains(lowerCase))
            return application;
    }
    return none;
}

QJsonValue cloudFileType(const QString &suffix)
{
    return pelo::profile::value("fileTypes")[suffix.toLower()];
}

} // namespace

KFileFilter *KFileFilter::instance()
{
    return ozmlite::hostService<KFileFilter>("fileFilter");
}

QString KFileFilter::getAppTypeFromExt(const QString &suffix) const
{
    return applicationFor(suffix).name;
}

KFileFilter::AppType KFileFilter::getAppTypeIdFromExt(const QString &suffix) const
{
    return applicationFor(suffix).type;
}

bool KFileTypeService::isOnlineDocumentType(const QString &suffix) const
{
    return cloudFileType(suffix)["online"].toBool();
}

QString KFileTypeService::iconFilePath(const QString &suffix) const
{
    return cloudFileType(suffix)["icon"].toString();
}

QString ozmlite::getAppNameBySuffix(const QString &suffix)
{
    const Application &application = applicationFor(suffix);
    return application.type <= KFileFilter::Pdf ? application.name : QString();
}

bool ozmlite::isSupportedByApp(const QString &appName, const QString &suffix)
{
    const Application &application = applicationFor(suffix);
    return application.name == appName && application.ownSuffixes.contains(suffix.toLower());
}
