/*
 * Answers questions about suffixes, application names and page keys from constant tables. Each
 * list is one string with semicolons between its items, and isListed searches it without splitting
 * it. The component table links a type to its application and suffixes; the other lists stand
 * alone. The tables are never written to, so the lookups share no changing state.
 */
#include "share/common/type_tables.h"

#include "core/log.h"

#include <pelo/product.h>

#include <QCoreApplication>

namespace KNuvShare {
namespace {

// One row for each component type. The strings are literals, so a pointer to a row stays valid for
// the whole run.
struct Component
{
    ComponentType type;
    // Has to be lower case, because the running application's name is lowered before the
    // comparison. Empty for a type without an application.
    const char *appName;
    const char *suffixes;
    // The part of the suffixes that isSupportedComponentFile accepts; an empty list accepts none.
    const char *supportedSuffixes;
};

// The order of the rows matters where lists overlap, because componentOfSuffix stops at the first
// match. "uof" stands in the first three rows and "txt" in the first two; both belong to
// ComponentWriter.
constexpr Component components[] = {
    {ComponentWriter, "nuv",
     "nuv;nuvt;doc;docx;dot;dotm;dotx;rtf;txt;htm;html;mht;mhtml;uof;uot;xml;docm;"
     "nuvs",
     "nuv;nuvt;doc;docx;dot;rtf;uot;docm;nuvs"},
    {ComponentSpreadsheet, "qz",
     "qz;qzt;xls;xlsx;xlsm;xlsb;xlam;xltx;xltm;xlt;xla;xlw;odc;uxdc;txt;xml;htm;"
     "html;mht;mhtml;dbf;uof;uos;prn;qzs",
     "qz;qzt;xls;xlsx;xlsm;xlsb;xlam;xltx;xltm;xlt;xla;xlw;odc;uxdc;dbf;uos;prn;qzs"},
    {ComponentPresentation, "vyp",
     "vyd;vydt;pptx;ppt;pptm;ppsx;pps;ppsm;potx;pot;potm;wpd;uof;uop;uop3;uopt3;vyds",
     "vyd;vydt;pptx;ppt;pptm;ppsx;pps;ppsm;potx;pot;potm;uop;vyds"},
    {ComponentPdf, "pdf", "pdf", "pdf"},
    {ComponentOtl, "otl", "otl", ""},
    {ComponentDbt, "dbt", "dbt", ""},
    {ComponentTabulo, "tabulo", "tabulo", ""},
    {ComponentForm, "", "form", ""},
    {ComponentPom, "", "pom", ""},
    {ComponentPof, "", "pof", ""},
    {ComponentKw, "", "kw", ""},
    {ComponentCsv, "", "csv", ""},
    {ComponentNuvsc, "", "nuvsc", ""},
};

constexpr char notConvertibleSuffixes[] =
    "xml;uof;rtf;txt;mht;htm;html;mhtml;nuvs;vyds;dbf;prn;xlsb;qzs";

constexpr char installPackageSuffixes[] =
    "exe;com;rpm;dep;dmg;pkg;deb;ipa;apk;sis;sisx;jar;jad;cab;bin;tar;gz;bar;prc";

constexpr char mediaSuffixes[] =
    "asf;avi;wm;wmp;wmv;ram;rm;rmvb;rp;rpm;rt;smi;smil;dat;m1v;m2p;m2t;m2ts;m2v;"
    "mp2v;mpe;mpeg;mpg;mpv2;pss;pva;tp;tpr;ts;m4b;m4p;m4v;mp4;mpeg4;3g2;3gp;3gp2;"
    "3gpp;mov;qt;f4v;flv;hlv;swf;ifo;vob;amv;bik;csf;divx;evo;ivm;mkv;mod;mts;ogm;"
    "pmp;scm;tod;vp6;webm;xlmv;aac;ac3;amr;ape;cda;dts;flac;m1a;m2a;m4a;mid;midi;"
    "mka;mp2;mp3;mpa;ogg;ra;tak;tta;wav;wma;wv";

// Compared with case, so "docx" is found and "DOCX" is not; callers have to pass the suffix in
// lower case.
constexpr char editableSuffixes[] =
    "qz;xls;xlt;xlsx;xlsm;xltx;xltm;csv;qzt;doc;docx;rtf;txt;xml;mhtml;mht;html;"
    "htm;uof;dot;nuv;nuvt;dotx;docm;dotm;ppt;pptx;pptm;ppsx;ppsm;pps;potx;potm;"
    "vydt;vyd;pot;pdf;otl;motl;kw;dbt;tabulo;pof;nuvsc";

constexpr char pageDataKeys[] =
    "page;text;fileInfo;collaborators;link;shareButton;permissions;moreShare;"
    "sendFile;reflection;web;toast;disableButton;source;secureFile;windowStyle;"
    "userAcl;localPath;options";

// Pages look keys up for each value they are given, so the list is read in place.
bool isListed(const char *list, const QString &text, Qt::CaseSensitivity sensitivity)
{
    const QLatin1String items(list);
    // With "qz;qzt", the first pass has start 0 and end 2 and compares "qz". The second has start
    // 3, finds no further semicolon, takes end 6 and compares "qzt"; start 7 then ends the loop.
    for (int start = 0; start < items.size();) {
        int end = items.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = items.size();
        const QLatin1String item = items.mid(start, end - start);
        // Whole items are compared, so "doc" does not match "docx". Empty items are passed over,
        // so an empty text is never listed, not even in an empty list.
        if (!item.isEmpty() && QString::compare(item, text, sensitivity) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Relies on the order of ComponentType: the values from ComponentWriter to ComponentPdf are 0 to
// 3. A new type placed between them would count as an office component too.
bool isOfficeComponent(int type)
{
    return type >= ComponentWriter && type <= ComponentPdf;
}

const Component *componentOfSuffix(const QString &suffix)
{
    for (const Component &component : components) {
        if (isListed(component.suffixes, suffix, Qt::CaseInsensitive))
            return &component;
    }
    return nullptr;
}

} // namespace

ComponentType getComponentTypeByAppName()
{
    // Without an application object, the name is neither asked for nor logged.
    if (!QCoreApplication::instance())
        return ComponentNone;

    const QString name = pelo::appName();
    KCloudModuleUtil::writeModuleLog(QString("%1 app name %2").arg(KNUV_FUNCTION, name));
    for (const Component &component : components) {
        // Rows after ComponentPdf are left out even when they name an application, so a process
        // called "otl" gives ComponentNone.
        if (isOfficeComponent(component.type) && name.toLower() == component.appName)
            return component.type;
    }
    return ComponentNone;
}

ComponentType getComponentTypeBySuffix(const QString &suffix)
{
    const Component *component = componentOfSuffix(suffix);
    return component ? component->type : ComponentNone;
}

QString getAppNameBySuffix(const QString &suffix)
{
    const Component *component = componentOfSuffix(suffix);
    // Both an unknown suffix and a row with an empty name, such as that of "form", give an empty
    // text.
    return component ? component->appName : QString();
}

bool isSupportedComponentFile(const QString &suffix, int componentType)
{
    // The search below can't match an empty suffix, so this case is decided by the type alone.
    if (suffix.isEmpty())
        return isOfficeComponent(componentType);
    // Goes through the lists of all components, not just that of componentType: "xlsx" is
    // supported for ComponentWriter as well.
    return std::any_of(std::begin(components), std::end(components), [&](const Component &each) {
        return isListed(each.supportedSuffixes, suffix, Qt::CaseInsensitive);
    });
}

bool canConvertToOnlineDocument(int componentType, const QString &suffix)
{
    // Leaves the writer, spreadsheet and presentation types. The suffix can only exclude: for
    // ComponentWriter, "docx" passes, "rtf" does not, and an empty suffix passes because it is
    // never listed.
    return isOfficeComponent(componentType) && componentType != ComponentPdf
        && !isListed(notConvertibleSuffixes, suffix, Qt::CaseInsensitive);
}

bool isMediaSuffix(const QString &suffix)
{
    return isListed(mediaSuffixes, suffix, Qt::CaseInsensitive);
}

bool isInstallPackageSuffix(const QString &suffix)
{
    return isListed(installPackageSuffixes, suffix, Qt::CaseSensitive);
}

bool isEditableSuffix(const QString &suffix)
{
    return isListed(editableSuffixes, suffix, Qt::CaseSensitive);
}

bool isSharePageDataKey(const QString &key)
{
    return isListed(pageDataKeys, key, Qt::CaseSensitive);
}

} // namespace KNuvShare
