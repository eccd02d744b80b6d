#include "jsrouter/transfer/transfer_handler.h"

#include "core/file_types.h"
#include "core/log.h"
#include "core/switches.h"
#include "jsrouter/api/web_view_asyn_js_object.h"
#include "jsrouter/page_loading.h"
#include "zephclient/service_call.h"

#include <ozmlite/web/web_engine.h>
#include <ozmlite/web/web_view_container.h>
#include <ozmlite/widgets/file_dialog.h>
#include <pelo/settings.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QJsonArray>

using namespace nuv::zeph;

namespace JsEnvirionment {
namespace {

std::vector<std::string> toUtf8List(const QStringList &texts)
{
    std::vector<std::string> list;
    for (const QString &text : texts)
        list.push_back(text.toStdString());
    return list;
}

bool haveSameSuffix(const QString &a, const QString &b)
{
    return QFileInfo(a).suffix().compare(QFileInfo(b).suffix(), Qt::CaseInsensitive) == 0;
}

QJsonArray describeFiles(const QStringList &paths)
{
    QJsonArray files;
    for (const QString &path : paths) {
        const QFileInfo file(path);
        files.append(
            QJsonObject{{"name", file.fileName()}, {"size", QString::number(file.size())}});
    }
    return files;
}

} // namespace

KJsRouterApiTransferHandler::KJsRouterApiTransferHandler(KWebViewAsynJSObject *pageObject)
    : KxWebViewJSApiHandler(pageObject, pageObject)
    , m_pageObject(pageObject)
{
    connect(&m_uploads, &UploadPoll::reported, this,
            [this](const QString &json) { notifyPage(m_uploadCallback, json); });
    connect(&m_downloads, &DownloadPoll::reported, this,
            [this](const QString &json) { notifyPage(m_downloadCallback, json); });
}

void KJsRouterApiTransferHandler::downloadFile(KxWebViewJSContext &context)
{
    if (!admit(context, __func__))
        return;
    const QVariantList entries = context.getArray("fileids");
    const QString folder = getDownloadFolderPath();
    if (folder.isEmpty() || entries.isEmpty())
        return;
    m_lastDirectory = folder;

    QStringList dirIds;
    QStringList fileIds;
    for (const QVariant &item : entries) {
        const QVariantMap entry = item.toMap();
        // Pages spell it "idDir".
        if (entry.size() >= 2)
            (entry["idDir"].toBool() ? dirIds : fileIds) << entry["id"].toString();
    }

    if (!dirIds.isEmpty())
        downloadDir(context.getValue("groupid").toString(), dirIds, folder);
    if (!fileIds.isEmpty()) {
        DownloadCloudFilesArg request;
        request.downloadPath = folder.toStdString();
        request.fileIdList = toUtf8List(fileIds);
        request.historyId = context.getValue("historyid").toString().toStdString();
        watchPageWindow();
        sendRequest("downloadCloudFiles", request, &m_downloads,
                    "slot_batchDownloadCloudFilesToPath");
    }
}

void KJsRouterApiTransferHandler::exportFiles(KxWebViewJSContext &context)
{
    if (!admit(context, __func__))
        return;
    const std::string folder = getDownloadFolderPath().toStdString();
    if (folder.empty())
        return;

    DownloadCloudFilesExArg files;
    DownloadDirArg dirs;
    dirs.downloadPath = folder;
    for (const QVariant &item : context.getArray("fileArray")) {
        const QVariantMap entry = item.toMap();
        const auto text = [&](const char *key) { return entry[key].toString().toStdString(); };
        if (text("fileId").empty())
            continue;
        if (entry["isDir"].toBool()) {
            dirs.fileIdList.push_back(text("fileId"));
            if (dirs.groupId.empty())
                dirs.groupId = text("groupId");
            continue;
        }
        DownloadFileInfo &file = files.fileInfo.emplace_back();
        file.fileId = text("fileId");
        file.historyId = text("hitsotyId").empty() ? "0" : text("hitsotyId");
        file.downloadPath = folder;
        if (KCloudModuleUtil::isUseSyncAssist())
            files.extraParam[file.fileId] = text("fileName");
    }

    for (StringMap *extra : {&files.extraParam, &dirs.extraParam}) {
        (*extra)["source"] = context.getValue("source").toString().toStdString();
        (*extra)["showProgressBubble"] =
            context.getValue("showProgressBubble", "true").toString().toStdString();
    }
    if (!files.fileInfo.empty())
        sendRequest("downloadCloudFilesEx", files);
    if (!dirs.fileIdList.empty())
        sendRequest("downloadDir", dirs);
}

void KJsRouterApiTransferHandler::fileDownloadListener(KxWebViewJSContext &context)
{
    if (admit(context, __func__))
        m_downloadCallback = context.getValue("callback").toString();
}

void KJsRouterApiTransferHandler::uploadLocalFile(KxWebViewJSContext &context)
{
    if (admit(context, __func__))
        uploadPaths(context, "groupid, parentid or files invalid");
}

void KJsRouterApiTransferHandler::uploadFileDrag(KxWebViewJSContext &context)
{
    if (admit(context, __func__))
        uploadPaths(context, "groupId, parentId or pathArray invalid");
}

void KJsRouterApiTransferHandler::selectAndUploadFile(KxWebViewJSContext &context)
{
    if (!admit(context, __func__))
        return;
    if (context.getValue("isDir").toBool())
        return selectAndUploadFolders(targetOf(context));

    const std::optional<QStringList> files = choose(Selection::UploadFiles);
    if (!files)
        return;
    const QString fileId = context.getValue("fileid", "0").toString();
    const QString fileName = context.getValue("filename").toString();
    if (!fileId.isEmpty() && !fileName.isEmpty() && files->size() == 1
        && !haveSameSuffix(files->first(), fileName)) {
        return context.setResults(
            {{"result", "FileSuffixConflict"},
             {"tips", "The file type you uploaded is inconsistent with the current file."}});
    }

    batchUploadFileListToAnyExistedPath(*files, targetOf(context), fileId);
    startUploadPoll();
    context.setResults({{"result", "ok"},
                        {"tips", "successed"},
                        {"detail", QJsonObject{{"files", describeFiles(*files)}}}});
}

void KJsRouterApiTransferHandler::cancelUploadFile(KxWebViewJSContext &context)
{
    if (!admit(context, __func__))
        return;
    const QString taskId = context.getValue("taskId").toString();
    if (!taskId.isEmpty())
        KZephUtil::instance()->callZephServiceAsyncWithList("cancelTask", {taskId}, nullptr, {});
    context.setResult("status", !taskId.isEmpty());
}

void KJsRouterApiTransferHandler::fileUploadListener(KxWebViewJSContext &context)
{
    if (admit(context, __func__))
        m_uploadCallback = context.getValue("callback").toString();
}

auto KJsRouterApiTransferHandler::targetOf(const KxWebViewJSContext &context) -> CloudFolder
{
    return {context.getValue("groupid", "0").toString(),
            context.getValue("parentid", "0").toString()};
}

bool KJsRouterApiTransferHandler::admit(KxWebViewJSContext &context, const char *method) const
{
    return m_pageObject->checkOperation(
        context, QString("%1::%2").arg(staticMetaObject.className(), method));
}

// The page that listens may since have given way to another one, which must not learn of the
// user's files.
void KJsRouterApiTransferHandler::notifyPage(const QString &callback, const QString &json)
{
    const auto *container = qobject_cast<KxWebViewContainer *>(m_pageObject->runner());
    if (container && ozmlite::isTrustedPage(container->getMainFrameLoadedUrl()))
        m_pageObject->callbackToJS(callback, onOneLine(json));
}

void KJsRouterApiTransferHandler::watchPageWindow()
{
    QWidget *window = pageWindow();
    if (window == m_pageWindow)
        return;
    if (m_pageWindow)
        m_pageWindow->removeEventFilter(this);
    m_pageWindow = window;
    if (window)
        window->installEventFilter(this);
}

void KJsRouterApiTransferHandler::startUploadPoll()
{
    watchPageWindow();
    m_uploads.start();
}

bool KJsRouterApiTransferHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == m_pageWindow) {
        const bool wasFollowing = m_uploads.isRunning() || m_downloads.isRunning();
        const int uploads = m_uploads.forget();
        m_downloads.forget();
        if (wasFollowing) {
            LOG_CLASS(
                "the page's window closes, so its transfers are no longer followed, uploads in "
                "progress among them: %1",
                uploads);
        }
    }
    return KxWebViewJSApiHandler::eventFilter(watched, event);
}

std::optional<QStringList> KJsRouterApiTransferHandler::choose(Selection selection)
{
    QMap<QString, QString> options{
        {"Title", tr("upload to cloud")}, {"ConfirmButton", tr("ok")},
        {"InitialDir", lastDirectory()},  {"AppName", QCoreApplication::applicationName()},
        {"IsShowRecentTab", "0"},         {"IsShowCloudTab", "0"},
    };
    switch (selection) {
    case Selection::DownloadFolder:
        options.insert({{"Title", tr("choose download path")},
                        {"IsOpenDirDialog", "1"},
                        {"IsShowShareFolderTab", "0"},
                        {"IsShowFavoriteTab", "1"},
                        {"IsShowCompanyCloudTab", "0"},
                        {"IsHideLocalTab", "0"},
                        {"IsUpLoadFileDialog", "1"},
                        {"BusinessFrom", "FD_Corvane_JsShowSaveFileDialog"}});
        break;
    case Selection::UploadFiles:
        options.insert({{"Index", "2"},
                        {"Filters", KCloudModuleUtil::openFileDialogFilter()},
                        {"AllowMultiSel", "1"},
                        {"IsCloudCmdTag", "0"},
                        {"IsUpLoadFileDialog", "1"},
                        {"BusinessFrom", "FD_Corvane_JsShowOpenFileDialog"}});
        break;
    case Selection::UploadFolders:
        options.insert({{"AllowMultiSel", "1"},
                        {"IsCloudCmdTag", "0"},
                        {"IsOpenDirDialog", "1"},
                        {"AllowSelRoot", "0"},
                        {"BusinessFrom", "FD_Corvane_JsShowOpenDirDialog"}});
        break;
    }

    const QPointer<QObject> alive(this);
    const QStringList paths = ozmlite::showFileDialog(pageWindow(), options);
    return alive ? std::optional(paths) : std::nullopt;
}

QString KJsRouterApiTransferHandler::getDownloadFolderPath()
{
    return choose(Selection::DownloadFolder).value_or(QStringList()).value(0);
}

QString KJsRouterApiTransferHandler::lastDirectory()
{
    if (m_lastDirectory.isEmpty()) {
        m_lastDirectory =
            pelo::KRadareNuvSettings().value("Application Settings/DocumentsPath").toString();
    }
    return m_lastDirectory;
}

void KJsRouterApiTransferHandler::downloadDir(const QString &groupId, const QStringList &dirIds,
                                              const QString &folder)
{
    DownloadDirArg request;
    request.groupId = groupId.toStdString();
    request.fileIdList = toUtf8List(m_downloads.takeNewDirectories(dirIds));
    request.downloadPath = folder.toStdString();
    sendRequest("downloadDir", request);
    watchPageWindow();
    m_downloads.start();
}

void KJsRouterApiTransferHandler::uploadPaths(KxWebViewJSContext &context,
                                              const QString &invalidArgumentsText)
{
    const CloudFolder target = targetOf(context);
    const QVariantList paths = context.getArray("files");
    if (target.groupId.isEmpty() || paths.isEmpty() || target.parentId.isEmpty())
        return context.setError(invalidArgumentsText);

    QStringList files;
    for (const QVariant &entry : paths) {
        const QString path = entry.toString();
        if (QFileInfo(path).isDir())
            folderUpload(path, target);
        else
            files << path;
    }
    batchUploadFileListToAnyExistedPath(files, target, {});
    startUploadPoll();
}

void KJsRouterApiTransferHandler::selectAndUploadFolders(const CloudFolder &target)
{
    const QStringList folders = choose(Selection::UploadFolders).value_or(QStringList());
    if (folders.isEmpty())
        return;
    for (const QString &folder : folders)
        folderUpload(folder, target);
    startUploadPoll();
}

void KJsRouterApiTransferHandler::batchUploadFileListToAnyExistedPath(const QStringList &files,
                                                                      const CloudFolder &target,
                                                                      const QString &fileId)
{
    if (files.isEmpty())
        return;
    BatchUploadFilesToCloudArg request;
    request.groupId = target.groupId.toStdString();
    request.parentId = target.parentId.toStdString();
    request.fileList = toUtf8List(files);
    request.fileId = fileId.toStdString();
    request.showFinishedDetail = true;
    sendRequest("batchUploadFileListToAnyExistedPath", request);

    m_lastDirectory = QFileInfo(files.last()).path();
    m_uploads.addUploadTaskKeys(files);
}

void KJsRouterApiTransferHandler::folderUpload(const QString &folderPath, const CloudFolder &target)
{
    UploadFolderToCloudArg request;
    request.groupId = target.groupId.toStdString();
    request.parentId = target.parentId.toStdString();
    request.folderPath = folderPath.toStdString();
    sendRequest("folderUpload", request);

    m_lastDirectory = folderPath;
    m_uploads.addFolderUploadTaskKeys(folderPath);
}

} // namespace JsEnvirionment
