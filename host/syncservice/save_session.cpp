/*
 * Carries one save from the question to a single answer over the modal link. The constructor wires
 * up the dialog, the link and the transfers, then asks at once or waits for the link to open. A
 * chosen name leads to save(), which either writes an empty document directly or starts an upload
 * that followUpload() watches. Both ways meet in succeed(), which copies the content on another
 * thread and comes back through copied(). Each outcome ends in finish(), where the first answer
 * wins and later ones are ignored.
 */
#include "syncservice/save_session.h"

#include "syncservice/service.h"

#include <desktop/whole_file.h>
#include <pelo/dirs.h>
#include <pelo/profile.h>

#include <QDir>
#include <QJsonDocument>

namespace syncservice {
namespace {

constexpr char cancelledMessage[] = "cancel";

} // namespace

SaveSession::SaveSession(Service &service, const Request &request)
    : QObject(&service)
    , m_service(service)
    , m_request(request)
{
    const auto cancel = [this] { fail(cancelledMessage); };
    // The connections are made before anything starts, because ask() can already save or fail
    // within this constructor when the profile answers for the user. That is harmless to the
    // object, as finish() only schedules its deletion.
    connect(&service.transfers(), &Transfers::changed, this, &SaveSession::followUpload);
    connect(&m_dialog, &QProcess::readyReadStandardOutput, this, &SaveSession::readDialog);
    // The dialog has to stay open until the answer is given: if it ends during the upload or the
    // copy, the save is cancelled.
    connect(&m_dialog, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, cancel);
    // A dialog that cannot be started emits errorOccurred but never finished, so the error must
    // answer by itself.
    connect(&m_dialog, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A request to come to the front may reach a dialog that is just ending.
        if (error != QProcess::WriteError)
            fail(m_dialog.errorString());
    });
    connect(&m_link, &ModalLink::opened, this, &SaveSession::ask);
    connect(&m_link, &ModalLink::lost, this, cancel);
    connect(&m_link, &ModalLink::activationRequested, this, [this] {
        if (m_dialog.state() == QProcess::Running)
            m_dialog.write("raise\n");
    });

    const QString connectName = request.parameters["connectName"].toString();
    if (connectName.isEmpty())
        ask();
    else
        m_link.open(connectName);
}

SaveSession::~SaveSession()
{
    // The copy tells of its end through this object.
    if (m_copy.valid())
        m_copy.wait();
    // Disconnected first, since killing the dialog makes it emit finished, which would call fail()
    // on an object that is being destroyed.
    m_dialog.disconnect(this);
    m_dialog.kill();
    m_dialog.waitForFinished();
}

void SaveSession::ask()
{
    const QString answer = pelo::profile::value("syncService/saveDialog").toString();
    if (answer == "save")
        return save(proposedName());
    if (answer == "cancel")
        return fail(cancelledMessage);

    QJsonObject parameters = m_request.parameters;
    parameters["fileName"] = proposedName();
    // Standard output carries the dialog's events, one JSON object to a line, so its error output
    // is passed through instead of being mixed in.
    m_dialog.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_dialog.start(pelo::dirs::program("nuvsavedialog"), {jsonText(parameters)});
}

void SaveSession::readDialog()
{
    // Only whole lines are taken; the start of a line stays buffered until the rest arrives.
    // Events that follow the answer are left unread, and a second "save" is ignored once an upload
    // has begun.
    while (m_dialog.canReadLine() && !m_isFinished) {
        const QJsonDocument event = QJsonDocument::fromJson(m_dialog.readLine());
        if (event["event"] == "shown")
            m_link.announceWindow(event["windowId"].toVariant().toUInt());
        else if (event["event"] == "activated")
            m_link.reportActivated();
        else if (event["event"] == "save" && m_transferId.isEmpty())
            save(event["fileName"].toString());
    }
}

QString SaveSession::proposedName() const
{
    static const QMap<QString, QString> suffixes = {{"qz", ".xlsx"}, {"vyp", ".pptx"}};
    QString name = m_request.parameters["fileName"].toString();
    if (name.isEmpty())
        name = "Untitled";
    // A suffix is added only to a new document's name without a dot. With no "fileName" and the
    // "appName" "QZ:1", the part before the colon is looked up as "qz" and gives "Untitled.xlsx".
    // An application that is not listed gets ".docx", and "v1.2" stays as it is.
    if (m_request.isNewDocument && !name.contains('.')) {
        const QString appName = m_request.parameters["appName"].toString().section(':', 0, 0);
        name += suffixes.value(appName.toLower(), ".docx");
    }
    return name;
}

void SaveSession::save(const QString &name)
{
    try {
        // Throws while signed out or offline, which the handler below turns into a failed answer.
        CloudStore &cloud = m_service.cloud();
        if (m_request.isNewDocument)
            return createEmptyDocument(cloud.newFile(name));
        CloudFile file = cloud.fileForUpload(m_request.filePath);
        // When the upload ends, Transfers prefers a record that is already stored to the one
        // passed here. The chosen name must therefore be put into the store first, or the old name
        // would remain.
        file.name = name;
        if (cloud.find(file.id))
            cloud.put(file);
        m_transferId = m_service.transfers().upload(m_request.filePath, file).id;
    } catch (const Refusal &refusal) {
        fail(refusal.message);
    }
}

void SaveSession::createEmptyDocument(const CloudFile &file)
{
    // The content is written before the record, so that the record is never stored without content
    // to go with it.
    const QString contentPath = CloudStore::contentPath(file.id);
    if (const QString problem = desktop::replaceFile(contentPath, {}); !problem.isEmpty())
        return fail(problem);
    CloudFile stored;
    try {
        stored = m_service.store().put(file);
    } catch (const Refusal &refusal) {
        // No content without its record.
        QFile::remove(contentPath);
        return fail(refusal.message);
    }
    succeed(stored);
}

void SaveSession::followUpload(const Transfer &transfer)
{
    // The signal comes for every transfer of the service and for each step of progress. Until an
    // upload has begun, m_transferId is empty and matches none.
    if (transfer.id != m_transferId || transfer.isActive())
        return;
    if (transfer.state == Transfer::Succeeded)
        succeed(transfer.file);
    else
        fail(transfer.state == Transfer::Failed ? transfer.errorTips : cancelledMessage);
}

// The application goes on with the cloud document, so there must be a copy of it here. A document
// may be large, and the service goes on answering while it is copied.
void SaveSession::succeed(const CloudFile &file)
{
    const QString cachePath = CloudStore::cachePath(file);
    pelo::profile::makeFolder(QFileInfo(cachePath).path());
    const QString contentPath = CloudStore::contentPath(file.id);
    m_copy = std::async(std::launch::async, [this, file, contentPath, cachePath] {
        QFile content(contentPath);
        const QString problem = content.copy(cachePath) ? QString() : content.errorString();
        QMetaObject::invokeMethod(
            this, [this, file, problem] { copied(file, problem); }, Qt::QueuedConnection);
    });
}

void SaveSession::copied(const CloudFile &file, const QString &problem)
{
    // QFile::copy does not overwrite, so a file already at the cache path is reported as a
    // problem. That is fatal only if there is no local copy to name in the answer.
    if (problem.isEmpty())
        pelo::profile::keepPrivate(CloudStore::cachePath(file));
    const QString localCopy = CloudStore::localCopy(file);
    if (!problem.isEmpty() && localCopy.isEmpty())
        return fail(problem);
    finish({{"result", 0},
            {"fileId", file.id},
            {"groupId", file.groupId},
            {"fileName", file.name},
            {"filePath", m_request.isNewDocument ? localCopy : m_request.filePath},
            {"cachePath", localCopy},
            {"cloudPath", localCopy}});
}

void SaveSession::fail(const QString &message)
{
    finish({{"result", 1}, {"errorMsg", message}});
}

void SaveSession::finish(const QJsonObject &answer)
{
    // The flag is set before the transfer is cancelled, because cancelling emits changed, which
    // comes back here through followUpload() and fail(). After a success the transfer is no longer
    // active, and cancelling it does nothing.
    if (std::exchange(m_isFinished, true))
        return;
    m_service.transfers().cancel(m_transferId);
    // A message's value ends at its first "=".
    m_link.close(jsonText(answer).toUtf8().toBase64(QByteArray::OmitTrailingEquals));
    deleteLater();
}

} // namespace syncservice
