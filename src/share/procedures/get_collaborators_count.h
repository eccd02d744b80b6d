#pragma once

#include "share/procedures/procedure_base.h"

// Asks how many collaborators a link has. Its output is the server's answer.
class KNuvShareGetCollaboratorsCount : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareGetCollaboratorsCount(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_getCollaboratorsCount(bool ok, const QString &requestId, const ZephIpcResult &result);

private:
    QString m_linkId;
};
