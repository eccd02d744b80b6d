#pragma once

#include "share/procedures/procedure_base.h"

// Builds the share pages' data from a file's link alone.
class KNuvShareGetShareLinkInfo : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareGetShareLinkInfo(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_getShareInfoByIdV5(bool ok, const QString &requestId, const ZephIpcResult &result);

private:
    QString m_fileId;
    bool m_provideWebData = false;
};
