#pragma once

#include "share/procedures/procedure_base.h"

// Lists the choices of the permission popup for one file. For a company's file it first asks how
// widely the company lets it be shared.
class KNuvShareFetchSharePermissions : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareFetchSharePermissions(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_getCompanyPermissionRanges(bool ok, const QString &requestId,
                                         const ZephIpcResult &result);

private:
    void buildPermissionList();

    QString m_groupId;
    QString m_companyRange;
    bool m_isCompanyFile = false;
    bool m_secureFile = false;
};
