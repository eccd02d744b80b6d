#pragma once

#include "share/workflows/workflow_base.h"

// Lets the dialog go on when the user's real name is verified, and else shows where to verify it.
class KNuvShareRealNameAuthenticationWorkFlow : public KNuvShareWorkFlowBase
{
    Q_OBJECT

public:
    explicit KNuvShareRealNameAuthenticationWorkFlow(QObject *parent = nullptr);

protected:
    void doWorkFlow() override;

private:
    void slot_checkCertificationFinished(bool ok, const QString &result);
    void slot_certificationTimeout();
};
