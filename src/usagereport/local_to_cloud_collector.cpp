/*
 * Keeps the progress of a flow in the user's settings and turns it into one event at the end.
 * recordStartInfo() begins a flow, the record and step calls add raw moments and durations under
 * text keys, and reportLocalToCloudFinish() has describe() work out the times and posts them. The
 * collector object holds no data itself: a call opens a FlowStore for its own duration, so calls
 * from several processes take turns. A flow without a start time is never reported.
 */
#include "usagereport/local_to_cloud_collector.h"

#include "usagereport/flow_store.h"
#include "usagereport/post_event.h"
#include "usagereport/time_list.h"
#include "usagereport/timing.h"

using namespace ShareDataCollectEvents;

namespace {

// Whether the collector is on and none of the names is empty.
bool accepts(const QStringList &names)
{
    // Looked up once per process, so a later change of the switch has no effect until a restart.
    static const bool enabled = isCollectorEnabled("localtocloud");
    return enabled && !names.contains(QString());
}

void addStep(FlowStore &flow, const QString &step)
{
    // One clock reading serves both lists, so the step and its node carry the same moment.
    const quint64 time = now();
    flow.set("currentstep", step);
    flow.appendToList("stepsandtime", step, time);
    flow.appendToList("nodesandtime", step, time);
}

void addInterruption(FlowStore &flow, quint64 milliseconds)
{
    // An absent key reads as 0, so the first interruption needs no setup. The caller's open store
    // holds the lock between the read and the write, so an amount added by another process is not
    // overwritten.
    flow.set("interruptusetime", flow.number("interruptusetime") + milliseconds);
}

EventParams describe(const FlowStore &flow)
{
    const quint64 startTime = flow.number("starttime");
    const quint64 interruption = flow.number("interruptusetime");
    // With a start at 10000, now at 16000 and 1500 of interruption, totalusetime is 6000 and
    // autualusetime 4500.
    const quint64 total = difference(now(), startTime);
    const StepReport steps = stepReport(flow.text("stepsandtime"));

    EventParams params{
        {"interruptusetime", QString::number(interruption)},
        {"totalusetime", QString::number(total)},
        {"autualusetime", QString::number(difference(total, interruption))},
        {"stepsandusetime", steps.useTimes},
        {"steplist", steps.names},
        {"nodelist", nodeReport(flow.text("nodesandtime"), startTime)},
        {"detailstepsandusetime", detailStepReport(flow.text("detailstepsandusetime"))},
        {"reportver", timingReportVersion},
    };
    // These go out under the keys they are stored by, as empty text where absent. No method here
    // sets existpage by itself; it arrives through record().
    for (const char *key :
         {"traceid", "currentstep", "currentdetailstep", "entrytype", "existpage", "suffix"})
        params[key] = flow.text(key);
    return params;
}

} // namespace

KCooperateInfoCollectLocalToCloud *KCooperateInfoCollectLocalToCloud::instance()
{
    static KCooperateInfoCollectLocalToCloud collector;
    return &collector;
}

KCooperateInfoCollectLocalToCloud::KCooperateInfoCollectLocalToCloud()
{
    FlowStore::purgeDaily();
}

void KCooperateInfoCollectLocalToCloud::record(const QString &group, const QString &key,
                                               quint64 value)
{
    // The temporary store lives to the end of the statement, where its destructor writes the
    // change before the lock is released.
    if (accepts({group, key}))
        FlowStore(group).set(key, value);
}

void KCooperateInfoCollectLocalToCloud::record(const QString &group, const QString &key,
                                               const QString &value)
{
    if (accepts({group, key}))
        FlowStore(group).set(key, value);
}

QString KCooperateInfoCollectLocalToCloud::readString(const QString &group,
                                                      const QString &key) const
{
    // The switch is not asked here, so stored values stay readable with the collector off.
    return group.isEmpty() || key.isEmpty() ? QString() : FlowStore(group).text(key);
}

quint64 KCooperateInfoCollectLocalToCloud::readULongLong(const QString &group,
                                                         const QString &key) const
{
    return readString(group, key).toULongLong();
}

void KCooperateInfoCollectLocalToCloud::recordStartInfo(const QString &group,
                                                        const QString &filePath,
                                                        const QString &entryType, quint64 startTime)
{
    if (!accepts({group, entryType}))
        return;
    // A process may outlive the day on which its collector was made.
    FlowStore::purgeDaily();
    // Opened after the purge, which takes the same lock through a store of its own and could
    // remove a flow started before it.
    FlowStore flow(group);
    flow.clear();
    flow.set("traceid", newTraceId());
    flow.set("entrytype", entryType);
    // The caller's start may lie before this call: with 1000 given and the call at 1400, the start
    // step is stored with 1400 and the total still counts from 1000.
    flow.set("starttime", startTime);
    flow.set("suffix", reportedSuffix(filePath));
    addStep(flow, "start");
}

void KCooperateInfoCollectLocalToCloud::changeGroup(const QString &oldGroup,
                                                    const QString &newGroup)
{
    // One store moves the values, so both flows change under one lock.
    if (accepts({oldGroup, newGroup}) && oldGroup != newGroup)
        FlowStore(oldGroup).moveTo(newGroup);
}

void KCooperateInfoCollectLocalToCloud::removeGroup(const QString &group)
{
    // The switch is not asked here either, so a stored flow can be removed while the collector is
    // off.
    if (!group.isEmpty())
        FlowStore(group).clear();
}

void KCooperateInfoCollectLocalToCloud::loadUrlInfo(const QString &group, QString &traceId,
                                                    QString &entryType, quint64 &startTime,
                                                    quint64 &interruptUseTime) const
{
    // The arguments are left as they were, so callers have to initialise them. For an unknown flow
    // they become empty or 0.
    if (!accepts({group}))
        return;
    const FlowStore flow(group);
    traceId = flow.text("traceid");
    entryType = flow.text("entrytype");
    startTime = flow.number("starttime");
    interruptUseTime = flow.number("interruptusetime");
}

void KCooperateInfoCollectLocalToCloud::recordStep(const QString &group, const QString &step)
{
    if (!accepts({group, step}))
        return;
    FlowStore flow(group);
    addStep(flow, step);
}

void KCooperateInfoCollectLocalToCloud::recordNode(const QString &group, const QString &node)
{
    if (accepts({group, node}))
        FlowStore(group).appendToList("nodesandtime", node, now());
}

void KCooperateInfoCollectLocalToCloud::recordDetailStepBegin(const QString &group,
                                                              const QString &detailStep)
{
    if (!accepts({group, detailStep}))
        return;
    FlowStore flow(group);
    flow.set("currentdetailstep", detailStep);
    flow.set("currentdetailsteptime", now());
}

void KCooperateInfoCollectLocalToCloud::recordDetailStepFinish(const QString &group,
                                                               const QString &detailStep,
                                                               bool addToInterruption)
{
    if (!accepts({group, detailStep}))
        return;
    FlowStore flow(group);
    const quint64 begin = flow.number("currentdetailsteptime");
    if (begin == 0)
        return;

    // The begin stays stored: after one at 2000, finishes at 2300 and 2900 give 300 and 900.
    const quint64 useTime = difference(now(), begin);
    flow.appendToList("detailstepsandusetime", detailStep, useTime);
    if (addToInterruption)
        addInterruption(flow, useTime);
}

void KCooperateInfoCollectLocalToCloud::updateInterruptUseTime(const QString &group,
                                                               quint64 milliseconds)
{
    if (!accepts({group}))
        return;
    FlowStore flow(group);
    addInterruption(flow, milliseconds);
}

void KCooperateInfoCollectLocalToCloud::reportLocalToCloudFinish(const QString &group, bool success,
                                                                 bool removeGroup,
                                                                 const QString &message)
{
    if (!accepts({group}) || !canPostEvents())
        return;
    FlowStore flow(group);
    // Steps that came without a start, or whose start fell to the daily purge, have nothing to be
    // timed from. They are removed even if removeGroup is false.
    if (flow.number("starttime") == 0)
        return flow.clear();

    EventParams params = describe(flow);
    params["result"] = flagText(success);
    params["errormsg"] = message;
    postEvent("share_file_cooperater_localtocloud", params);
    // Cleared through the open store, as a second one would ask for the lock held here. That lock
    // also keeps other processes from adding a step between the report and the removal.
    if (removeGroup)
        flow.clear();
}
