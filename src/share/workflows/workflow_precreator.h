#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <memory>

class KNuvSharePreCheckoutInfoWorkFlow;

// Runs the PreCheckoutInfo workflow of a document before its share window exists, and keeps the
// outputs for that window. The window registers, shows itself, subscribes, and unregisters when it
// closes; it may do that from inside its slot.
class KNuvShareProcedureWorkflowPrecreator : public QObject
{
    Q_OBJECT

public:
    // Null for good when first asked for without an application object. Other modules find it in
    // the application's property "shareProcedureWorkflowPrecreator".
    static QPointer<KNuvShareProcedureWorkflowPrecreator> instance();

    ~KNuvShareProcedureWorkflowPrecreator() override;

    // Replaces an earlier workflow, unless the parameters are empty.
    void startOpenShareWorkflow(const QJsonObject &params);

    // False when no workflow has been started. The signature is given as by SLOT(), and takes the
    // argument of sig_workflowDataChanged.
    bool registerForPrecreatedWorkflowSubcription(QObject *receiver, const QString &slotSignature);
    // Delivers the outputs so far in one list, and later ones as they come.
    void subscribePrecreatedWorkflowData();
    // Also clears, whoever the receiver is.
    void unregisterForPrecreatedWorkflowSubcription(QObject *receiver);
    // Drops the workflow and its outputs.
    void clear();

signals:
    // Outputs with their ok flags, oldest first.
    void sig_workflowDataChanged(const QList<QPair<bool, QJsonObject>> &outputs);

private:
    using Outputs = QList<QPair<bool, QJsonObject>>;

    explicit KNuvShareProcedureWorkflowPrecreator(QObject *parent);

    void slot_workflowDataChanged(bool ok, const QJsonObject &data);
    void notifyPendingData();
    void deliver(Outputs outputs);

    std::unique_ptr<KNuvSharePreCheckoutInfoWorkFlow> m_precreatedWorkflow;
    Outputs m_pendingData;
    bool m_subscribed = false;
    bool m_isDelivering = false;
    // Cleared during a delivery, and so possibly still in the middle of emitting.
    QList<KNuvSharePreCheckoutInfoWorkFlow *> m_retiredWorkflows;
};
