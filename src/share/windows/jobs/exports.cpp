/*
 * Carries out the export clicks of the share window by one of three routes: a conversion page in
 * the page browser, the document's own application, or a tool that works on a local copy.
 * startExport picks the route and puts all that is needed into one JSON object, on which doExport
 * acts. If an image PDF still lacks its local copy, the object waits in the share arguments as
 * "fileExportParam" until a path is found or the download ends. If the application manager is not
 * loaded yet, it waits in m_pendingExport.
 */
#include "share/windows/jobs/exports.h"

#include "core/file_types.h"
#include "core/page_browser.h"
#include "share/pages/open_share_widget.h"
#include "share/procedures/downloader.h"
#include "share/procedures/open_in_app.h"
#include "zephclient/service_reply.h"

#include <ozmlite/app/app_mgr.h>
#include <ozmlite/app/core_application.h>

#include <QDialog>
#include <QFileInfo>
#include <QUrl>

using namespace KCloudModuleUtil;

namespace {

// A click has two possible commands, and startExport decides which of them goes into
// "exportAction".
struct ExportKind
{
    const char *clickType;
    // The command for the document's own application.
    const char *action;
    // The tool that converts a local copy, and its command.
    const char *appId;
    // May be empty: the tool is then started with an empty action, which runApp accepts, unlike an
    // empty appId.
    const char *toolAction;
};

// Has a name of its own because startExport also compares clicks with it.
constexpr char imagePdfClick[] = "exportPureImgPdfClick";
constexpr ExportKind exportKinds[] = {
    {"exportImgClick", "export_img", "quillet", ""},
    {"exportPdfClick", "export_pdf", "parvane", ""},
    {imagePdfClick, "export_pure_img_pdf", "morlock2", "Brevamir"},
};

// The macro only marks the text for translation; the constant itself stays English.
constexpr const char *noPermissionText =
    QT_TRANSLATE_NOOP("KShareWindows", "You do not have download permission for this document");
constexpr const char *networkErrorText = QT_TRANSLATE_NOOP("KShareWindows", "Network error");

const ExportKind *findExportKind(const QString &clickType)
{
    for (const ExportKind &kind : exportKinds) {
        if (clickType == kind.clickType)
            return &kind;
    }
    return nullptr;
}

bool isShortcutFormat(const QJsonObject &exportParam)
{
    return QFileInfo(exportParam["fname"].toString()).suffix() == "nuvsc";
}

void openConversionPage(const QString &fileId, const QString &from)
{
    if (!KCoreApplication::getDomainMgr())
        return;
    // The value has brackets, a colon and a comma, which are encoded to keep it one query
    // parameter: "(executeFunc:open" becomes "%28executeFunc%3Aopen".
    const QString parameters =
        QUrl::toPercentEncoding("(executeFunc:open,source:nuvsc_sharepanel)");
    openInPageBrowser(formatText("%1/p/%2?from=%3&cmd=%4&cmdParams=%5", getDomainUrl("marlo"),
                                 fileId, from, "exec_PdfTransform", parameters),
                      false);
}

} // namespace

ShareExports::ShareExports(ShareWindowContext &window)
    : ShareJob(window)
{
    // The watch runs only during a download, so a lost service here means that the local copy will
    // not arrive.
    connect(&m_serviceWatch, &ServiceWatch::serviceLost, this,
            [this] { giveUpLocalCopy(networkErrorText); });
}

bool ShareExports::isExportClick(const QString &clickType)
{
    return findExportKind(clickType);
}

void ShareExports::abandon()
{
    // The connection to loadFinished may outlive this call; with nothing pending, runPendingExport
    // then does nothing.
    m_pendingExport.reset();
    m_serviceWatch.stop();
    // Without a parent it has nobody to report to.
    if (m_downloader) {
        m_downloader->setParent(nullptr);
        m_downloader->deleteLater();
    }
    ShareJob::abandon();
}

void ShareExports::startExport(const QJsonObject &data, const QString &clickType)
{
    const ExportKind *kind = findExportKind(clickType);
    if (!kind)
        return;
    // A copy, so the entries added below do not reach the window's page data.
    QJsonObject param = m_window.state().pageData.value("fileInfo").toObject();
    const bool isCloudFile = !param.value("fileid").toString().isEmpty();
    if (isCloudFile && !canDownload())
        return showError(noPermissionText, briefToast);

    param["isClickedFromWebPanel"] = data["isClickedFromWebPanel"].toBool();
    param["clickType"] = clickType;
    const QString filePath = shareArg("filePath");
    const bool isImagePdf = clickType == imagePdfClick;
    // An image PDF uses the tool unless the file is a shortcut. The other kinds use it for a
    // document shared from a component, or for a file that has a local path and no cloud id. A
    // cloud file "a.docx" outside a component thus goes to its own application for exportPdfClick,
    // but to the tool for an image PDF.
    const bool usesTool = isImagePdf
        ? !isShortcutFormat(param)
        : isSharedFromComponent() || (!isCloudFile && !filePath.isEmpty());
    // An image PDF gets no "exportSource", even from a component, so runApp starts its tool
    // standalone.
    if (isImagePdf)
        param["isExportPureImgPdfClick"] = true;
    else if (isSharedFromComponent())
        param["exportSource"] = "component";

    if (usesTool) {
        param["filePath"] = filePath;
        param["exportAppId"] = kind->appId;
        param["exportAction"] = kind->toolAction;
    } else {
        // For a shortcut this command only ends up in the address of the conversion page, since
        // doExport tests for shortcuts before "isOpenFlow".
        param["exportAction"] = kind->action;
        param["isOpenFlow"] = true;
    }

    if (usesTool && isImagePdf && filePath.isEmpty()) {
        // Has to be stored before the search for a path begins, because exportLocalCopy reads it
        // back from here.
        shareArgs()["fileExportParam"] = param;
        return ensureInitFilePath();
    }
    doExport(param);
}

void ShareExports::doExport(const QJsonObject &exportParam)
{
    const QString fileId = exportParam["fileid"].toString();
    const QString from = "sharepanel_" + exportParam["exportAction"].toString();
    if (isShortcutFormat(exportParam)) {
        openConversionPage(fileId, from);
        return closeWindow();
    }

    const QVariantMap file{
        {"fileId", fileId}, {"fileName", exportParam["fname"].toString()}, {"from", from}};
    // False means that nothing has started, or not yet, and the window stays open. An export that
    // waits for the application manager closes it later, from runPendingExport.
    if (exportParam["isOpenFlow"].toBool() ? openCloudFileInApp(file) : doLocalExport(exportParam))
        closeAfterExport(exportParam);
}

// The window stays open after an image PDF and after a click that came from the web panel.
void ShareExports::closeAfterExport(const QJsonObject &exportParam)
{
    if (!exportParam["isExportPureImgPdfClick"].toBool()
        && !exportParam["isClickedFromWebPanel"].toBool())
        closeWindow();
}

bool ShareExports::doLocalExport(const QJsonObject &exportParam)
{
    KAppMgr *manager = KCoreApplication::getAppMgr();
    if (!manager)
        return false;
    if (manager->isInited() && manager->isLoaded())
        return runApp(exportParam);

    // Stored before init(), so that it is in place however soon loadFinished comes. Another click
    // during loading replaces it, and only the last export runs.
    m_pendingExport = exportParam;
    // Repeated clicks must not connect twice. Qt::UniqueConnection works with a member function
    // but not with a lambda, which is why runPendingExport is a method.
    const bool isConnected = connect(manager, &KAppMgr::loadFinished, this,
                                     &ShareExports::runPendingExport, Qt::UniqueConnection);
    writeHostLog(formatText("doLocalExport KAppMgr::loadFinished connect: %1", int(isConnected)));
    manager->init();
    return false;
}

void ShareExports::runPendingExport()
{
    // Emptied before the run, so that a further loadFinished does not export again.
    const std::optional<QJsonObject> param = std::exchange(m_pendingExport, std::nullopt);
    if (param && runApp(*param))
        closeAfterExport(*param);
}

bool ShareExports::runApp(const QJsonObject &exportParam)
{
    KAppMgr *manager = KCoreApplication::getAppMgr();
    if (!manager)
        return false;
    const QString appId = exportParam["exportAppId"].toString();
    const QString filePath = exportParam["filePath"].toString();
    KAppRunner *runner = manager->getAppRunner();
    if (!runner || filePath.isEmpty() || appId.isEmpty()) {
        writeHostLog(formatText("runApp error: appId = %1, filePath= %2, isAppRunnerValid=%3",
                                appId, filePath, runner ? 1 : 0));
        return false;
    }

    const auto context = std::make_shared<KAppContext>();
    context->appId = appId;
    context->parentWidget = m_window.shareButtonWidget();
    context->params = {{"file", filePath}, {"action", exportParam["exportAction"].toString()}};
    context->source = "share_panel";
    // Only a component's document that is not a PDF is handled within the current application.
    context->mode = exportParam["exportSource"] == "component" && !isPdfFile(filePath)
        ? KAppContext::InCurrentApplication
        : KAppContext::Standalone;
    return runner->runApp(appId, context, m_window.dialog());
}

void ShareExports::ensureInitFilePath()
{
    if (shareArg("fileId").isEmpty())
        return;
    // Asked again because startExport checks only when the page data has a "fileid", whereas this
    // download goes by the "fileId" of the share arguments.
    if (!canDownload())
        return giveUpLocalCopy(noPermissionText);
    // From here on, each outcome has to pass through exportLocalCopy or giveUpLocalCopy, which end
    // the button's waiting state.
    setExportPureImgPdfBtnWaiting(true);
    // The slot is given by name, so renaming it means changing this string too.
    ask("getCloudFileTargetPath",
        {{"fileName", shareArg("fileName")}, {"fileId", shareArg("fileId")}},
        "slot_ensureInitFilePath");
}

void ShareExports::slot_ensureInitFilePath(bool ok, const QString &requestId,
                                           const ZephIpcResult &result)
{
    if (!isAwaited(requestId))
        return;
    if (!ok)
        return giveUpLocalCopy(networkErrorText);
    // A path in the answer is used as it is, without a download.
    if (const QString path = ServiceReply(ok, result).value("targetPath"); !path.isEmpty())
        return exportLocalCopy(path);

    // Created at the first need and then used again for later downloads.
    if (!m_downloader)
        m_downloader = new KNuvShareDownLoader(this);
    m_serviceWatch.start();
    m_downloader->start(shareArg("fileId"), shareArg("groupId"));
}

void ShareExports::slot_downLoadFileFinished(bool ok, const QString &filePath)
{
    // Stopped first, or a service lost later would report an error for a download that has already
    // ended.
    m_serviceWatch.stop();
    if (ok)
        exportLocalCopy(filePath);
    else
        giveUpLocalCopy(networkErrorText);
}

void ShareExports::exportLocalCopy(const QString &filePath)
{
    QJsonObject param = shareArgs().value("fileExportParam").toObject();
    // With the path filled in and no "isOpenFlow" set by startExport, doExport now takes the route
    // through the tool.
    param["filePath"] = filePath;
    setExportPureImgPdfBtnWaiting(false);
    doExport(param);
}

void ShareExports::giveUpLocalCopy(const char *reason)
{
    showError(reason, briefToast);
    setExportPureImgPdfBtnWaiting(false);
}

void ShareExports::setExportPureImgPdfBtnWaiting(bool waiting)
{
    // The waiting state belongs to the open-share page; without that page there is no button to
    // change.
    if (KNuvShareOpenShareWidget *page = openSharePage())
        page->setExportPureImgPdfBtnWaiting(waiting);
}
