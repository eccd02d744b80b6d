/*
 * Declares a procedure that needs just the parameter "linkId", sends a single request and finishes
 * in the private slot that takes the reply.
 */
#pragma once

#include "share/procedures/procedure_base.h"

// Switches collaboration off for a share link.
class KNuvShareStopCollaboration : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareStopCollaboration(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_KNuvShareStopCollaboration(bool ok, const QString &requestId,
                                         const ZephIpcResult &result);

private:
    QString m_linkId;
};
