#pragma once

#include "share/workflows/workflow_base.h"

// Sets the link permission that the user has chosen.
class KNuvShareUpdatePermissionWorkFlow : public KNuvShareWorkFlowBase
{
    Q_OBJECT

public:
    explicit KNuvShareUpdatePermissionWorkFlow(QObject *parent = nullptr);

protected:
    void doWorkFlow() override;
};
