#pragma once

#include "share/workflows/end_sharing_workflow_base.h"

// Switches collaboration off for a file's link.
class KNuvShareStopCollaborationWorkFlow : public KNuvShareEndSharingWorkFlowBase
{
    Q_OBJECT

public:
    explicit KNuvShareStopCollaborationWorkFlow(QObject *parent = nullptr);

protected:
    void doWorkFlow() override;

private:
    void slot_stopCollaborationFinished(bool ok, const QString &result);
};
