/*
 * Asks a downloader for a local copy of a cloud document and turns its signals into the
 * procedure's result. checkParam has to come first, as it stores the ids and creates the
 * downloader; doProcedure then merely sends the request. The result comes from whichever slot
 * finishes first: the path of a ready copy, the ids of a started transfer, or an error with its
 * toast. Signals after that no longer change the result.
 */
#include "share/procedures/send_colla_real_file_logic.h"

#include "share/common/type_tables.h"
#include "share/procedures/download_cloud_file.h"

#include <QDir>

using Logic = KNuvShareSendCollaRealFileLogic;

namespace {

// The values must equal the codes that sig_afterDownload carries; renumbering them would show the
// user the wrong reason.
enum DownloadRefusal { FileMissing = 1, AuthorForbids = 2, NotATeamMember = 3, LinkForbids = 8 };

} // namespace

Logic::KNuvShareSendCollaRealFileLogic(QObject *parent)
    : KNuvShareProcedureBase("SendCollaRealFileLogic", parent)
{
}

QString Logic::downloadErrorText(int code, const QString &fileName)
{
    switch (code) {
    case FileMissing:
        return tr("The file (folder) does not exist or has been deleted.");
    case AuthorForbids:
    case LinkForbids:
        return tr(
            "The author is not allowed to download the file and cannot share it as a file send");
    case NotATeamMember:
        return tr("You are not a team member and cannot download this document");
    }
    // Reached only for codes outside the enum, so a known refusal outranks the file type. Code 8
    // gives the same text as 2, while for code 5 the suffix decides between this text and the
    // network one.
    if (KNuvShare::isInstallPackageSuffix(QFileInfo(fileName).suffix()))
        return tr("This format file does not support downloading");
    return tr("Network exception, please try again later");
}

bool Logic::checkParam()
{
    m_fileId = textParam("fileId");
    m_groupId = textParam("groupId");
    m_fileName = textParam("fileName");
    // The file name may be empty; it serves the download request and the choice of error text.
    if (!require(!m_fileId.isEmpty() && !m_groupId.isEmpty(), "param error"))
        return false;

    // A repeated check reuses the downloader, since connecting again would run each slot twice per
    // signal.
    if (!m_downloader) {
        using Downloader = KNuvShareDownLoadCloudFile;
        m_downloader = new Downloader(this);
        connect(m_downloader, &Downloader::sig_afterDownload, this, &Logic::slot_afterDownLoad);
        connect(m_downloader, &Downloader::sig_startDownload, this, &Logic::slot_startDownload);
        connect(m_downloader, &Downloader::sig_downloaded, this, &Logic::slot_downloaded);
    }
    return true;
}

void Logic::doProcedure()
{
    if (m_fileId.isEmpty() || m_groupId.isEmpty() || !m_downloader)
        return fail("send file unknow Error", tr("Failed to download cloudFile"));
    downloadCloudFile();
}

void Logic::downloadCloudFile()
{
    m_downloader->doDownLoadCloudFile(m_fileId, m_groupId, m_fileName);
}

void Logic::slot_afterDownLoad(int code, bool, const QString &)
{
    // Code 0 does not finish the procedure; success is reported by the other two slots.
    if (code != 0)
        fail("send file download error", downloadErrorText(code, m_fileName));
}

void Logic::slot_startDownload(const QString &fileId, const QString &requestId,
                               const QString &syncTaskId, const QString &cacheItemId)
{
    // Replaces all of m_out, so anything put there earlier is dropped from the result.
    m_out = {{"fileId", fileId},
             {"requestId", requestId},
             {"syncTaskId", syncTaskId},
             {"cacheItemId", cacheItemId},
             {"nextAction", KNuvShare::enumToString(ShareEnum::Action_StartDownload)}};
    finishProcedure(true, m_out);
}

void Logic::slot_downloaded(const QString &path, const QString &)
{
    // On Windows, "C:/a/b.docx" becomes "C:\a\b.docx".
    m_out["cachePath"] = QDir::toNativeSeparators(path);
    finishProcedure(true, m_out);
}

void Logic::fail(const QString &error, const QString &toastText)
{
    setError(error);
    setErrorToast(toastText);
    // The window's follow-up step sits under a key of its own, not in the top-level "nextAction"
    // that a started download uses.
    m_out["restoreButton"] = QJsonObject{
        {"nextAction", KNuvShare::enumToString(ShareEnum::Action_UpdateSendFileBtnStatus)},
        {"status", true}};
    finishProcedure(false, m_out);
}
