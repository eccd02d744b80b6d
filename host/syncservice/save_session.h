#pragma once

#include "syncservice/modal_link.h"
#include "syncservice/transfers.h"

#include <QJsonObject>
#include <QProcess>

#include <future>

namespace syncservice {

class Service;

// One "save to the cloud" from question to answer: it joins the asking window's modal connection,
// has the program nuvsavedialog ask the user, uploads the document, copies it beside the user's
// other cloud copies, answers and deletes itself. "syncService/saveDialog" in host.json may be
// "save" or "cancel" to answer in the user's place.
class SaveSession : public QObject
{
public:
    struct Request
    {
        QString filePath;
        bool isNewDocument = false;
        // The dialog's texts, "fileName", "appName" and "connectName".
        QJsonObject parameters;
    };

    SaveSession(Service &service, const Request &request);
    ~SaveSession() override;

private:
    void ask();
    void readDialog();
    QString proposedName() const;
    void save(const QString &name);
    void createEmptyDocument(const CloudFile &file);
    void followUpload(const Transfer &transfer);
    void succeed(const CloudFile &file);
    void copied(const CloudFile &file, const QString &problem);
    void fail(const QString &message);
    void finish(const QJsonObject &answer);

    Service &m_service;
    const Request m_request;
    ModalLink m_link;
    QProcess m_dialog;
    QString m_transferId;
    // The copy of the document beside the user's other cloud copies, made on a thread of its own.
    std::future<void> m_copy;
    bool m_isFinished = false;
};

} // namespace syncservice
