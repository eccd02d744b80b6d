#pragma once

#include "share/procedures/procedure_base.h"

#include <functional>

// Opens or resets the link of a cloud file; its output is the server's answer. For a company's file
// in the sync-assist mode, it first works out which range and permission the company prescribes.
class KNuvShareEnableShareLink : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareEnableShareLink(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_operationShareLinkV5(bool ok, const QString &requestId, const ZephIpcResult &result);
    void slot_openShareDCM(bool ok, const QString &requestId, const ZephIpcResult &result);
    void slot_getCompanyPermissionRanges(bool ok, const QString &requestId,
                                         const ZephIpcResult &result);
    void slot_getParentDirectoryRanges(bool ok, const QString &requestId,
                                       const ZephIpcResult &result);

private:
    struct CompanyPermission
    {
        qint64 compoundId = 0;
        QString compoundName;
        uint rangeId = 0; // the higher, the fewer people
        bool rangeFromParent = false;
    };

    void readPermission();
    void getParentDirectoryRanges();
    void startOpenShareDCM(const CompanyPermission &permission);
    bool handleBlockSharingResult(const QJsonObject &response);
    // `copyLink` copies the given link, if that is wanted, and returns the text of the toast.
    void finishWithLink(const QString &method, const QJsonObject &response,
                        const QJsonValue &linkUrl,
                        const std::function<QString(const QString &)> &copyLink);
    static void updateUserEducationFlag();

    QString m_fileId;
    QString m_groupId;
    QString m_permission;
    QString m_extraPermList;
    bool m_secureFile = false;
    CompanyPermission m_company;
};
