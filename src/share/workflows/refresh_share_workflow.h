#pragma once

#include "share/workflows/workflow_base.h"

// Fetches a file's share information again and, for a link, its collaborators and permissions.
class KNuvShareRefreshShareWorkFlow : public KNuvShareWorkFlowBase
{
    Q_OBJECT

public:
    explicit KNuvShareRefreshShareWorkFlow(QObject *parent = nullptr);

protected:
    void doWorkFlow() override;

private:
    void slot_fetchShareBaseInfoFinished(bool ok, const QString &result);
};
