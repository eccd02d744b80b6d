#pragma once

#include "share/procedures/procedure_base.h"

// Ends the sharing of a cloud file.
class KNuvShareCancelShareLink : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareCancelShareLink(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_cancelFileShare(bool ok, const QString &requestId,
                              const CancelFileShareResult &result);

private:
    QString m_fileId;
    QString m_groupId;
};
