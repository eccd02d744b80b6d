#pragma once

#include "share/procedures/procedure_base.h"

// Changes who may do what with a link, or closes it to all but designated people. Either way it
// ends with the share pages' data for the new state.
class KNuvShareSetPermission : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareSetPermission(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_setupLinkPermissionV5(bool ok, const QString &requestId, const ZephIpcResult &result);
    void slot_closeLinkV5(bool ok, const QString &requestId, const ZephIpcResult &result);
    void slot_getShareInfoByIdV5(bool ok, const QString &requestId, const ZephIpcResult &result);

private:
    void setupLinkPermissionV5();

    QString m_fileId;
    QString m_linkId;
    QString m_range;
    QString m_permission;
    QString m_status;
    QString m_period;
};
