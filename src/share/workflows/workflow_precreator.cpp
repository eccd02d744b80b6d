#include "share/workflows/workflow_precreator.h"

#include "core/log.h"
#include "share/workflows/pre_checkout_info_workflow.h"

#include <QCoreApplication>

using Precreator = KNuvShareProcedureWorkflowPrecreator;

namespace {

constexpr char logTag[] = "knuvcloudmodule";

} // namespace

QPointer<Precreator> Precreator::instance()
{
    static const QPointer<Precreator> precreator = qApp ? new Precreator(qApp) : nullptr;
    return precreator;
}

Precreator::KNuvShareProcedureWorkflowPrecreator(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<Outputs::value_type>();
    qRegisterMetaType<Outputs>();
    parent->setProperty("shareProcedureWorkflowPrecreator", QVariant::fromValue(this));
}

Precreator::~KNuvShareProcedureWorkflowPrecreator() = default;

void Precreator::startOpenShareWorkflow(const QJsonObject &params)
{
    if (params.isEmpty())
        return;
    clear();
    m_precreatedWorkflow = std::make_unique<KNuvSharePreCheckoutInfoWorkFlow>();
    connect(m_precreatedWorkflow.get(), &KNuvShareWorkFlowBase::sig_dataChanged, this,
            &Precreator::slot_workflowDataChanged);
    m_precreatedWorkflow->run(params);
    LOG_TAG(logTag, "start workflow");
}

bool Precreator::registerForPrecreatedWorkflowSubcription(QObject *receiver,
                                                          const QString &slotSignature)
{
    if (!m_precreatedWorkflow || !receiver)
        return false;
    disconnect(receiver);
    connect(this, SIGNAL(sig_workflowDataChanged(const QList<QPair<bool, QJsonObject>> &)),
            receiver, slotSignature.toLatin1().constData());
    LOG_TAG(logTag, "registered");
    return true;
}

void Precreator::subscribePrecreatedWorkflowData()
{
    if (!m_precreatedWorkflow)
        return;
    LOG_TAG(logTag, "subscribed");
    // Before the delivery, in which the receiver may clear us.
    m_subscribed = true;
    notifyPendingData();
}

void Precreator::unregisterForPrecreatedWorkflowSubcription(QObject *receiver)
{
    if (receiver)
        disconnect(receiver);
    clear();
}

void Precreator::clear()
{
    m_subscribed = false;
    if (m_precreatedWorkflow && m_isDelivering) {
        m_precreatedWorkflow->disconnect(this);
        m_precreatedWorkflow->setParent(this);
        m_retiredWorkflows.append(m_precreatedWorkflow.release());
    }
    m_precreatedWorkflow.reset();
    m_pendingData.clear();
    LOG_TAG(logTag, "cleared");
}

void Precreator::notifyPendingData()
{
    if (m_pendingData.isEmpty())
        return LOG_TAG(logTag, "workflow has no pending data");
    LOG_TAG(logTag, "workflow pending data notified");
    deliver(m_pendingData);
}

void Precreator::slot_workflowDataChanged(bool ok, const QJsonObject &data)
{
    if (!m_subscribed) {
        m_pendingData.append({ok, data});
        return LOG_TAG(logTag, "workflow data added to pending queue");
    }
    deliver({{ok, data}});
    LOG_TAG(logTag, "workflow data notified");
}

void Precreator::deliver(Outputs outputs)
{
    const bool isNested = std::exchange(m_isDelivering, true);
    emit sig_workflowDataChanged(outputs);
    if (isNested)
        return;

    // Only now: a receiver's own event loop would have carried out an earlier deleteLater().
    m_isDelivering = false;
    for (QObject *workflow : std::exchange(m_retiredWorkflows, {}))
        workflow->deleteLater();
}
