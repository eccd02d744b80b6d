#pragma once

#include "share/workflows/workflow_base.h"

// Serves the page actions that stay on their page: copying the link, offering the permissions and
// sending the file. "action" is the PageAction, "data" the page's trigger data.
class KNuvShareOperationTriggerWorkFlow : public KNuvShareWorkFlowBase
{
    Q_OBJECT

public:
    explicit KNuvShareOperationTriggerWorkFlow(QObject *parent = nullptr);

protected:
    void doWorkFlow() override;

private:
    void slot_getMetaDataFinished(bool ok, const QString &result);
    void copyShareLink();

    ShareEnum::PageAction m_pageAction = ShareEnum::Action_DoNothing;
};
