/*
 * A workflow of one step: doWorkFlow starts it, and the private slot receives its outcome and its
 * result text.
 */
#pragma once

#include "share/workflows/end_sharing_workflow_base.h"

// Removes a file's share link.
class KNuvShareCancelShareWorkFlow : public KNuvShareEndSharingWorkFlowBase
{
    Q_OBJECT

public:
    explicit KNuvShareCancelShareWorkFlow(QObject *parent = nullptr);

protected:
    void doWorkFlow() override;

private:
    void slot_cancelShareLinkFinished(bool ok, const QString &result);
};
