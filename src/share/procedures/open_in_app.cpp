#include "share/procedures/open_in_app.h"

#include <ozmlite/app/file_filter.h>
#include <pelo/dirs.h>
#include <pelo/process.h>
#include <pelo/settings.h>

#include <QFileInfo>
#include <QUrl>

namespace {

QStringList readOpenTypes(const QString &key, const char *defaults)
{
    return pelo::KNUVCloudSettings()
        .value("usercenter/allsupporttype/" + key, defaults)
        .toString()
        .split(';', Qt::SkipEmptyParts);
}

// Empty when no application opens the file.
QString schemeFor(const QString &appType, const QString &suffix)
{
    static const struct
    {
        const char *type;
        const char *scheme;
        QStringList suffixes;
    } applications[] = {
        {"nuv", "ozmnuv", writerOpenTypes()},
        {"qz", "ozmqz", spreadsheetOpenTypes()},
        {"vyp", "ozmvyp", presentationOpenTypes()},
        {"pdf", "ozmpdf", pdfOpenTypes()},
    };
    for (const auto &[type, scheme, suffixes] : applications) {
        if (appType == type || suffixes.contains(suffix, Qt::CaseInsensitive))
            return scheme;
    }
    return {};
}

} // namespace

QStringList writerOpenTypes()
{
    return readOpenTypes("nuvopen",
                         "nuv;nuvt;doc;docx;dot;rtf;txt;htm;html;mht;mhtml;uof;xml;docm;nuvs;nuvo;"
                         "pdoc;hdoc;dotx;dotm;uot3;uott3");
}

QStringList spreadsheetOpenTypes()
{
    return readOpenTypes("qzopen",
                         "qz;qzt;xls;xlsx;xlsm;xlsb;xlam;xltx;xltm;xls;xlt;xla;xlw;odc;uxdc;txt;"
                         "xml;qzo;pxls;hxls;htm;html;mht;mhtml;dbf;uof;prn;csv;qzs;mdb;accdb;dqy;"
                         "dbc;udl;dsn;odc;db;slk;qzx;xlk;dif;uos;uost");
}

QStringList presentationOpenTypes()
{
    return readOpenTypes("vypopen",
                         "vyd;vydt;pptx;ppt;pptm;ppsx;pps;ppsm;potx;pot;potm;wpd;uof;vyds;vydo;"
                         "pppt;hppt;uop3;uopt3");
}

QStringList pdfOpenTypes()
{
    return readOpenTypes("pdfopen", "pdf;epub;mobi");
}

bool openCloudFileInApp(const QVariantMap &file)
{
    const QString fileId = file["fileId"].toString();
    const QString fileName = file["fileName"].toString();
    const QString source = file["from"].toString();
    if (fileId.isEmpty() || fileName.isEmpty())
        return false;

    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const KFileFilter *filter = KFileFilter::instance();
    const QString appType = filter ? filter->getAppTypeFromExt(suffix) : QString();
    const QString scheme = schemeFor(appType, suffix);
    const QString launcher = pelo::dirs::compactLaunchExePath();
    if (scheme.isEmpty() || !pelo::ksafe::KProcess::checkApplicationSafe(launcher))
        return false;

    // The applications expect the name's Base64 as it is, "+" and "=" included.
    QString address = scheme + "://type=open&fileid=" + QUrl::toPercentEncoding(fileId)
        + "&displayname=" + fileName.toUtf8().toBase64();
    if (!source.isEmpty())
        address += "&from=" + QUrl::toPercentEncoding(source);
    return pelo::ksafe::KProcess::StartDetach(launcher, {"/" + appType, address});
}
