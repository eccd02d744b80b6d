#include "share/windows/jobs/template_sharing.h"

#include "core/conversions.h"
#include "core/page_browser.h"
#include "core/switches.h"
#include "share/common/file_id.h"
#include "widgetservice/modal/window_modal.h"
#include "zephclient/service_reply.h"

#include <ozmlite/app/security_document.h>
#include <ozmlite/web/cef_view_widget.h>
#include <ozmlite/widgets/lite_style.h>
#include <pelo/process.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QUrlQuery>

using namespace KCloudModuleUtil;
using KNuvShare::isCloudFileId;

namespace {

constexpr int modalConnectTimeoutMs = 3000;
constexpr int serverUnreachableState = 3;

constexpr const char *encryptedText = QT_TRANSLATE_NOOP(
    "KShareWindows", "The document is encrypted and cannot be shared as a template.");
constexpr const char *notAllowedText =
    QT_TRANSLATE_NOOP("KShareWindows", "The document cannot be shared as a template.");

QString publishingPageUrl(const QString &fileId)
{
    QUrl url(getDomainUrl("marlo"));
    url.setPath(url.path() + "/public/publish/file");
    QUrlQuery query(url);
    query.addQueryItem("fid", fileId);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

KCefViewWidget *createPageWindow(QWidget *parent, const QString &url)
{
    auto *window = new KCefViewWidget(parent, Qt::Dialog | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::WindowModal);
    window->setFixedSize(KLiteStyle::dpiScaledSize(1176, 936));
    window->setMinimumSize(KLiteStyle::dpiScaledSize(882, 702));
    window->setMaximumSize(KLiteStyle::dpiScaledSize(1176, 926));

    KWebviewParams params;
    params.url = url;
    params.pageName = QCoreApplication::applicationName() == "zeph" ? "Nuvcloud_kShareTemplate"
                                                                    : "kShareTemplate";
    params.enableDrag = true;
    params.enableJsApi = true;
    params.disableScrollBar = true;
    params.closeOnEscape = true;
    window->init(params);
    window->addDragArea({0, 0, window->maximumWidth(), KLiteStyle::dpiScaledInt(64)});
    return window;
}

void showCentred(QWidget *window, const QRect &screen)
{
    window->resize(
        KLiteStyle::dpiScaledSize(screen.width() * 70 / 100, screen.height() * 78 / 100));
    const QSize spare = screen.size() - window->size();
    const int top = std::max(spare.height() / 2, KLiteStyle::dpiScaledInt(4));
    window->move(screen.topLeft() + QPoint(spare.width() / 2, top));
    window->show();
    window->raise();
}

} // namespace

ShareTemplateSharing::ShareTemplateSharing(ShareWindowContext &window,
                                           QPointer<KCefViewWidget> &pageWindow)
    : ShareJob(window)
    , m_pageWindow(pageWindow)
{
}

void ShareTemplateSharing::abandon()
{
    m_awaitsUpload = false;
    ShareJob::abandon();
}

void ShareTemplateSharing::shareDocumentTemplate()
{
    if (leaveForSignIn("share_shareDocumentTemplate"))
        return;
    if (isSharedFromComponent()) {
        m_window.storeCloseResult({{"clickType", "shareDocumentTemplate"}});
        return closeWindow();
    }

    const QString fileId = requestArg("fileId");
    const QString groupId = requestArg("groupId");
    const bool isCloudFile = !fileId.isEmpty() && !groupId.isEmpty();
    const QString path = requestArg(isCloudFile ? "cacheFilePath" : "filePath");
    if (_ozm_IsSecurityDocFile(path))
        showError(encryptedText, longToast);
    else if (isCloudFile)
        getSecureFileInfo(fileId, groupId);
    else if (path.isEmpty())
        closeWindow();
    else
        uploadForShareTemplate(path);
}

void ShareTemplateSharing::uploadForShareTemplate(const QString &filePath)
{
    QString connectName;
    KWindowModal::instance()->startServer(m_window.dialog(), connectName, this,
                                          "slot_shareTemplateUploadFinished", modalConnectTimeoutMs,
                                          true, true);
    m_awaitsUpload = true;
    callService("showSaveToCloudDlg",
                {{"userId", KZephUtil::instance()->getUserId()},
                 {"filePath", filePath},
                 {"type", "1"},
                 {"version", "1"},
                 {"base64Result", "true"},
                 {"extraParamStr", jsonObjectToString(saveDialogParameters(connectName))}});
}

QJsonObject ShareTemplateSharing::saveDialogParameters(const QString &connectName) const
{
    constexpr const char *title = QT_TRANSLATE_NOOP("KShareWindows", "Upload To Cloud");
    constexpr const char *subTitle = QT_TRANSLATE_NOOP(
        "KShareWindows", "Document must be uploaded to the cloud to share as a template.");
    const QString appName = requestArg("appName");
    QJsonObject parameters{
        {"title", windowText(title)},
        {"subTitle", windowText(subTitle)},
        {"appName", appName},
        {"appTabId", requestArg("tabId")},
        {"fileName", requestArg("fileName")},
        {"autoRename", "false"},
        {"uploadSuccessAction", isSyncAssistMode() ? "OpenSyncDocument" : ""},
        {"report_function", "shareTemplate"},
        {"report_click_source", appName.isEmpty() ? "share" : "share:" + appName},
    };
    if (!connectName.isEmpty())
        parameters["connectName"] = connectName;
    if (isSyncAssistMode())
        parameters["subVersion23"] = true;
    return parameters;
}

void ShareTemplateSharing::slot_shareTemplateUploadFinished(const QString &result)
{
    const QJsonObject answer =
        stringToJsonObject(QString::fromUtf8(QByteArray::fromBase64(result.toUtf8())));
    const QString fileId = answer["fileId"].toString();
    if (m_awaitsUpload && answer["result"].toVariant().toInt() == 0 && !fileId.isEmpty()
        && !answer["filePath"].toString().isEmpty())
        openShareTemplatePage(fileId);
}

bool ShareTemplateSharing::acceptReply(bool ok, const QString &requestId, int state)
{
    if (!isAwaited(requestId))
        return false;
    if (!ok)
        closeWindow();
    else if (state == serverUnreachableState)
        showError(QT_TRANSLATE_NOOP("KShareWindows", "Unable to connect to the server."),
                  longToast);
    else if (state != nuv::zeph::stateSuccess)
        showError(notAllowedText, longToast);
    return ok && state == nuv::zeph::stateSuccess;
}

void ShareTemplateSharing::getSecureFileInfo(const QString &fileId, const QString &groupId)
{
    ask("getSecureFileInfo", {{"groupId", groupId}, {"fileId", fileId}},
        "slot_getSecureFileInfoFinished");
}

void ShareTemplateSharing::slot_getSecureFileInfoFinished(bool ok, const QString &requestId,
                                                          const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    if (!acceptReply(ok, requestId, reply.state()) || reply.response().isEmpty())
        return;
    if (!reply.response()["secure_guid"].toString().isEmpty())
        return showError(encryptedText, longToast);

    ask("getFileInfoV5",
        {{"fileId", requestArg("fileId")},
         {"bizSource", "knuvcloudmodule"},
         {"reqKeyExtend", "knuvcloudmodule"},
         {"from", "knuvcloudmodule"},
         {"review", "true"},
         {"widthLink", "true"},
         {"bGetCooperationFlag", "true"}},
        "slot_getFileInfoShareTemplate");
}

void ShareTemplateSharing::slot_getFileInfoShareTemplate(bool ok, const QString &requestId,
                                                         const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    if (!acceptReply(ok, requestId, reply.state()) || reply.response().isEmpty())
        return;
    // Without the file's id the publishing page would open, and this window close, for nothing.
    const QString fileId = reply.value("file");
    if (reply.response()["user_acl"]["manage_link"].toInt() == 1 && isCloudFileId(fileId))
        openShareTemplatePage(fileId);
    else
        showError(notAllowedText, longToast);
}

void ShareTemplateSharing::openShareTemplatePage(const QString &fileId)
{
    const QString url = publishingPageUrl(fileId);
    if (!pelo::ksafe::KProcess::checkUrl(url))
        return;
    if (m_pageWindow)
        m_pageWindow->loadUrl(url);
    else
        m_pageWindow = createPageWindow(m_window.dialog()->parentWidget(), url);

    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPointer<QWidget> pageWindow = m_pageWindow.data();
    closeWindow();
    if (pageWindow)
        showCentred(pageWindow, screen->geometry());
}
