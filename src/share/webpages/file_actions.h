#pragma once

#include <QObject>

#include <functional>

class KNuvSharePageBase;
class KNuvShareWebPageJsApi;

// Turns a share panel's send and export calls into page actions, as far as the user may download
// the file. It belongs to the API object.
class FileActions : public QObject
{
public:
    FileActions(KNuvShareWebPageJsApi *api, KNuvSharePageBase *page,
                std::function<bool()> mayDownload);

private:
    void slot_sendEntityFile();
    void slot_sendFileToMyDevice();
    void requestExport(const QString &clickType);

    KNuvSharePageBase *m_page;
    std::function<bool()> m_mayDownload;
};
