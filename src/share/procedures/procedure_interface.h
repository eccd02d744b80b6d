#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <string>

class KNuvShareProcedureBase;
class QThread;

// A workflow's handle on procedures: it creates one for each start, runs it off the GUI thread and
// relays its result.
class KNuvShareProcedureInterface : public QObject
{
    Q_OBJECT

public:
    explicit KNuvShareProcedureInterface(QObject *parent = nullptr);
    ~KNuvShareProcedureInterface() override;

    // Runs the procedure that params["action"] names; its result never comes from inside this call.
    // False, with no result to follow, for an unknown action or while a private thread is in use.
    bool start(const QJsonObject &params);
    // Ends a procedure on a private thread. One on the shared thread runs on, and still reports.
    void stopProcedure();

    // For a ShareEnum::LogicAction; null when it names no procedure.
    static KNuvShareProcedureBase *createProcedure(int logicAction);

signals:
    // The JSON text {"action", "success", "error", "in", "out", "page", "isShareError2023"}. The
    // receiver may delete the interface.
    void sig_procedureFinished(bool ok, QString result);
    void sig_exitProcedure();

private slots:
    void slot_procedureFinished(bool ok, std::string result);

private:
    void runOnPrivateThread(KNuvShareProcedureBase *procedure);
    void stopPrivateThread();

    // Both are set only while a procedure runs on a thread of its own.
    QPointer<QThread> m_privateThread;
    QPointer<KNuvShareProcedureBase> m_procedure;
};
