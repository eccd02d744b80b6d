#pragma once

#include "share/windows/window_context.h"

#include <QMap>
#include <QPointer>

class KNuvShareWorkFlowBase;

// The workflows of a share window, one of each kind, and its subscription to the workflow that was
// started before the window existed. Their outputs go to the window's workFlowDataChanged.
class WorkFlowRunner : public QObject
{
    Q_OBJECT

public:
    explicit WorkFlowRunner(ShareWindowContext &window);
    ~WorkFlowRunner() override;

    void startWorkFlow(ShareEnum::PageWorkFlow flow, const QJsonObject &params);
    // Runs the last workflow again; PreCheckoutInfo when that was the precreated one.
    bool canRestart() const;
    void restart();
    // Nothing that is under way is heard of again.
    void clear();

    bool registerForPrecreatedWorkflowSubcription();
    void flushPrecreatedOutputs();
    // Also without a subscription: the next request would take that workflow for its own.
    void dropPrecreatedWorkFlow();

private slots:
    void slot_dataChangedFromPrecretedWorkflow(const QList<QPair<bool, QJsonObject>> &outputs);

private:
    KNuvShareWorkFlowBase *createWorkFlow(ShareEnum::PageWorkFlow flow);
    void unregisterPrecreatedWorkflowSubscription();

    ShareWindowContext &m_window;
    QMap<ShareEnum::PageWorkFlow, QPointer<KNuvShareWorkFlowBase>> m_workFlows;
    QPointer<KNuvShareWorkFlowBase> m_current;
    bool m_subscribed = false;
};
