#pragma once

#include "share/common/share_enum.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>

class KNuvShareProcedureInterface;
class QTimer;

// The logic behind one intention of the user in the share dialog: it chains procedures, called its
// steps, and tells its window what to show; docs/share-workflows.md describes the output. Its
// object name is its PageWorkFlow key. An output may be emitted before run() returns, and its
// receiver may only delete the workflow later.
class KNuvShareWorkFlowBase : public QObject
{
    Q_OBJECT

public:
    ~KNuvShareWorkFlowBase() override;

    // Always true. Results of an earlier run that are still under way are handled as this run's.
    bool run(const QJsonObject &params);
    // Serves the action of the last run again, with the parameters that run has gathered.
    void restart();

signals:
    void sig_dataChanged(bool ok, QJsonObject data);
    // A usage event for the window to post.
    void sig_dcInfoReport(QString type, QString action, QString operation = QString(),
                          QJsonObject extra = QJsonObject());

protected:
    KNuvShareWorkFlowBase(ShareEnum::PageWorkFlow kind, QObject *parent);

    virtual void doWorkFlow() = 0;

    // Runs a procedure with m_params. The result comes later; a step keeps its first slot.
    template<typename WorkFlow>
    void startStep(ShareEnum::LogicAction step, void (WorkFlow::*slot)(bool, const QString &))
    {
        startProcedure(step, [this, slot](bool ok, const QString &result) {
            (static_cast<WorkFlow *>(this)->*slot)(ok, result);
        });
    }
    // For a step whose result becomes the output as it is.
    void startForwardedStep(ShareEnum::LogicAction step);

    // Makes a step's result the current output, and records it.
    void takeResult(const QString &result);
    void forwardResult(bool ok, const QString &result);
    void recordLastContext(const QJsonObject &data);
    void reportCollaborationResult();

    // Starts the time after which a missing answer is shown to the user.
    void startWaitingTimer(const std::function<void()> &onTimeout);
    void stopWaitingTimer();
    bool isWaitingTimerActive() const;
    bool hasWaitingTimer() const { return m_waitingTimer != nullptr; }

    QString textParam(const QString &key) const { return m_params[key].toString(); }
    bool flagParam(const QString &key) const { return m_params[key].toBool(); }

    QJsonObject m_params;
    QJsonObject m_out;
    // What the current run has gathered.
    QJsonObject m_context;

private:
    using ResultHandler = std::function<void(bool ok, const QString &result)>;

    void startProcedure(ShareEnum::LogicAction step, const ResultHandler &handler);

    QJsonValue m_requestedAction = QJsonValue::Undefined;
    QMap<ShareEnum::LogicAction, QPointer<KNuvShareProcedureInterface>> m_interfaces;
    QTimer *m_waitingTimer = nullptr;
};
