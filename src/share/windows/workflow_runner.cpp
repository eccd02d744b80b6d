#include "share/windows/workflow_runner.h"

#include "share/procedures/certification_cache.h"
#include "share/windows/generation_tables.h"
#include "share/windows/window_log.h"
#include "share/workflows/workflow_base.h"
#include "share/workflows/workflow_factory.h"
#include "share/workflows/workflow_precreator.h"

using Precreator = KNuvShareProcedureWorkflowPrecreator;

WorkFlowRunner::WorkFlowRunner(ShareWindowContext &window)
    : m_window(window)
{
}

WorkFlowRunner::~WorkFlowRunner()
{
    unregisterPrecreatedWorkflowSubscription();
}

void WorkFlowRunner::startWorkFlow(ShareEnum::PageWorkFlow flow, const QJsonObject &params)
{
    // Procedures would otherwise be the first to ask for it, from their own thread.
    KCertificationCache::instance();

    KNuvShareWorkFlowBase *workFlow = m_workFlows.value(flow);
    if (!workFlow)
        workFlow = createWorkFlow(flow);
    if (!workFlow)
        return;

    // Before the run, whose first output may already start the next workflow.
    m_current = workFlow;
    workFlow->run(params);
}

KNuvShareWorkFlowBase *WorkFlowRunner::createWorkFlow(ShareEnum::PageWorkFlow flow)
{
    KNuvShareWorkFlowBase *workFlow =
        hasWorkFlow(m_window.generation(), flow) ? KNuvShare::createWorkFlow(flow, this) : nullptr;
    if (!workFlow)
        return nullptr;

    connect(workFlow, &KNuvShareWorkFlowBase::sig_dataChanged, this,
            [this, flow](bool ok, const QJsonObject &output) {
                m_window.workFlowDataChanged(flow, ok, output);
            });
    if (m_window.generation() == ShareGeneration::Newest) {
        connect(workFlow, &KNuvShareWorkFlowBase::sig_dcInfoReport, this,
                [this](const QString &type, const QString &action, const QString &operation,
                       const QJsonObject &extra) {
                    m_window.slot_dcInfoReport(type, action, operation, extra);
                });
    }
    m_workFlows.insert(flow, workFlow);
    return workFlow;
}

bool WorkFlowRunner::canRestart() const
{
    return m_current || m_subscribed;
}

void WorkFlowRunner::restart()
{
    if (m_current)
        m_current->restart();
    else if (m_subscribed)
        startWorkFlow(ShareEnum::PreCheckoutInfo, m_window.state().shareArgs);
}

void WorkFlowRunner::clear()
{
    unregisterPrecreatedWorkflowSubscription();
    m_current.clear();
    for (KNuvShareWorkFlowBase *workFlow : std::exchange(m_workFlows, {})) {
        if (workFlow) {
            workFlow->disconnect(this);
            workFlow->deleteLater();
        }
    }
}

bool WorkFlowRunner::registerForPrecreatedWorkflowSubcription()
{
    const QPointer<Precreator> precreator = Precreator::instance();
    m_subscribed = precreator
        && precreator->registerForPrecreatedWorkflowSubcription(
            this,
            SLOT(slot_dataChangedFromPrecretedWorkflow(const QList<QPair<bool, QJsonObject>> &)));
    logForWindow(m_window, __func__, m_subscribed ? "succeeded" : "failed");
    return m_subscribed;
}

void WorkFlowRunner::flushPrecreatedOutputs()
{
    if (const QPointer<Precreator> precreator = Precreator::instance(); precreator && m_subscribed)
        precreator->subscribePrecreatedWorkflowData();
}

void WorkFlowRunner::unregisterPrecreatedWorkflowSubscription()
{
    // Leaving also clears the precreator, which may already be at work for the next request.
    if (m_subscribed)
        dropPrecreatedWorkFlow();
}

void WorkFlowRunner::dropPrecreatedWorkFlow()
{
    m_subscribed = false;
    if (const QPointer<Precreator> precreator = Precreator::instance())
        precreator->unregisterForPrecreatedWorkflowSubcription(this);
}

void WorkFlowRunner::slot_dataChangedFromPrecretedWorkflow(
    const QList<QPair<bool, QJsonObject>> &outputs)
{
    logForWindow(m_window, __func__, "workflow data received");

    // An output may close the window, which ends the subscription.
    const QPointer<WorkFlowRunner> self(this);
    for (const auto &[ok, output] : QList(outputs)) {
        if (self && m_subscribed)
            m_window.workFlowDataChanged(ShareEnum::PreCheckoutInfo, ok, output);
    }
}
