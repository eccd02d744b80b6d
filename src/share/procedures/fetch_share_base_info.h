#pragma once

#include "share/procedures/procedure_base.h"

// Gathers all that the share dialog shows of a file, with up to six requests at once; the first
// failure ends it. In the sync-assist mode it also switches collaboration and comments on for a
// file that has a link. A document that was never uploaded needs no request.
class KNuvShareFetchShareBaseInfo : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareFetchShareBaseInfo(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_getMetaData(bool ok, const QString &requestId, const ZephIpcResult &result);
    void slot_getCloudFileCreator(bool ok, const QString &requestId, const ZephIpcResult &result);
    void slot_getShareInfoByIdV5(bool ok, const QString &requestId, const ZephIpcResult &result);
    void slot_getGroupInfo(bool ok, const QString &requestId, const GetGroupInfoResult &result);
    void slot_getSecureFileInfo(bool ok, const QString &requestId, const ZephIpcResult &result);
    void slot_setupLinkPermissionV5(bool ok, const QString &requestId, const ZephIpcResult &result);
    void slot_getCollaboratorsOnlineCount(bool ok, const QString &requestId,
                                          const ZephIpcResult &result);

private:
    void getMetaData();
    void getCloudFileCreator();
    void getShareInfoByIdV5();
    void getGroupAndSecureInfo();
    void getGroupInfo();
    void getSecureFileInfo();
    void getCollaboratorsOnlineCount();
    void markCollaborationOpen();
    void enableComments();

    // False for a reply that comes after the result.
    bool takeReply(const QString &requestId);
    void finishIfComplete();
    void handleFetchFinished();

    void failOnNetwork(const QString &error = {});
    void noteRefusal(const QJsonObject &refusal, const QString &defaultError = networkErrorText());
    void failOnRefusal(const QJsonObject &refusal,
                       const QString &defaultError = networkErrorText());

    QString m_fileId;
    QString m_groupId;
    QString m_localPath;
    bool m_provideWebData = false;
    QStringList m_pendingRequests;

    QJsonObject m_metadata;
    QJsonObject m_creator;
    QJsonObject m_linkInfo;
    QJsonObject m_groupInfo;
    QJsonObject m_secureInfo;
    QJsonObject m_webData;
};
