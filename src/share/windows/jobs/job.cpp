/*
 * Gives the side jobs their common base: matching service replies to requests, reading the
 * window's arguments, and acting on the window. A request made through ask() leaves its id in
 * m_requestId, and a reply slot checks isAwaited() before it acts, so a newer request or abandon()
 * silences older replies.
 */
#include "share/windows/jobs/job.h"

#include "share/common/share_source.h"
#include "share/pages/open_share_widget.h"

#include <ozmlite/app/logger.h>
#include <ozmlite/widgets/lite_style.h>

#include <QCoreApplication>
#include <QDialog>

ShareJob::ShareJob(ShareWindowContext &window)
    : m_window(window)
{
}

void ShareJob::abandon()
{
    // isAwaited() rejects everything while the id is empty, so replies that arrive before the
    // deferred deletion are ignored.
    m_requestId.clear();
    deleteLater();
}

QString ShareJob::windowText(const char *text)
{
    return QCoreApplication::translate("KShareWindows", text);
}

void ShareJob::ask(const QString &method, const ServiceArguments &arguments, const char *replySlot)
{
    // The id is known only once the call has returned. It replaces the previous one, whose reply
    // is then stale.
    awaitReply(callServiceOrFail(method, arguments, this, replySlot));
}

bool ShareJob::isAwaited(const QString &requestId) const
{
    // The first test keeps an empty request id from matching a job that waits for nothing.
    return !m_requestId.isEmpty() && requestId == m_requestId;
}

QString ShareJob::logName(const char *function) const
{
    return QString("%1::%2").arg(m_window.dialog()->metaObject()->className(), function);
}

void ShareJob::writeHostLog(const QString &text)
{
    KxLoggerLite::writeInfo("knuvcloudmodule", text);
}

bool ShareJob::isGeneration(ShareGeneration generation) const
{
    return m_window.generation() == generation;
}

bool ShareJob::isSharedFromComponent()
{
    return KNuvShare::currentShareSource() == ShareEnum::RozuraVadiv;
}

QString ShareJob::shareArg(const char *key) const
{
    return shareArgs().value(key).toString();
}

QString ShareJob::requestArg(const char *key) const
{
    return m_window.state().argumentMap.value(key).toString();
}

bool ShareJob::canDownload() const
{
    const QJsonValue right = m_window.state().pageData.value("canDownload");
    // A missing or null right counts as permission. Only a value that converts to false, such as
    // false or 0, forbids the download.
    return right.isUndefined() || right.isNull() || right.toVariant().toBool();
}

void ShareJob::sendCloudFile(ShareEnum::SourceFileType source, QJsonObject input)
{
    input["action"] = KNuvShare::enumToString(source);
    // These overwrite entries of the same name in the input.
    for (const char *key : {"fileName", "fileId", "groupId"})
        input[key] = shareArg(key);
    m_window.startWorkFlow(ShareEnum::SendCollaRealFile, input);
}

KNuvShareOpenShareWidget *ShareJob::openSharePage() const
{
    return qobject_cast<KNuvShareOpenShareWidget *>(m_window.frontPage());
}

bool ShareJob::isLoadingPageShown() const
{
    const KNuvSharePageBase *page = m_window.frontPage();
    return page && page->pageType() == ShareEnum::Page_Loading;
}

void ShareJob::releaseSendButton()
{
    m_window.handleOtherPageAction(ShareEnum::Action_UpdateSendFileBtnStatus, {{"status", true}});
}

void ShareJob::showToast(ToastType type, const char *text, ToastStyle style)
{
    m_window.doShowToast(type, windowText(text), KLiteStyle::dpiScaledPoint(0, style.offsetY),
                         style.durationMs);
}

void ShareJob::closeWindow()
{
    m_window.dialog()->close();
}

bool ShareJob::leaveForSignIn(const QString &businessSource)
{
    if (KZephUtil::instance()->isLoggedIn())
        return false;
    KZephUtil::showLoginDialog(businessSource);
    closeWindow();
    return true;
}
