/*
 * Runs a procedure through the interface, waits for its signal and hands back the parsed result,
 * after checking that the signal's own values agree with it.
 */
#include "procedures/run_procedure.h"

#include "share/procedures/procedure_interface.h"

namespace {

using Interface = KNuvShareProcedureInterface;

} // namespace

const QJsonValue runProcedure(const QString &action, QJsonObject params)
{
    Interface interface;
    QSignalSpy results(&interface, &Interface::sig_procedureFinished);
    params["action"] = action;
    EXPECT_TRUE(interface.start(params));
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
    // A second result could still be queued behind the first, so the worker is drained before the
    // results are counted.
    flushWorkerThread();
    EXPECT_EQ(results.size(), 1);

    const QJsonObject result = json(results.value(0).value(1).toString().toUtf8());
    EXPECT_EQ(result["action"], action);
    EXPECT_EQ(result["success"], results.value(0).value(0).toBool());
    return result;
}

QString toastOf(const QJsonValue &result)
{
    return result["out"]["toast"]["text"].toString();
}

void flushWorkerThread()
{
    // This delay is posted behind the earlier work, so its result marks that work as handled.
    Interface interface;
    QSignalSpy results(&interface, &Interface::sig_procedureFinished);
    interface.start({{"action", "DelayOperation"}});
    EXPECT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
}

void useOlderShareWindows()
{
    configureHost("productSwitches/isSupportShareAndCooperation", false);
}
