/*
 * Collects the timings of one opening of the share panel at a time and posts them as events.
 * start() replaces a running collection, the record methods fill its maps of running steps, step
 * durations and passed points, and the report methods render these into parameters. A start time
 * of 0 marks the idle state. All state sits behind one mutex that a thread cannot take twice, so
 * public methods call the private helpers and not each other.
 */
#include "usagereport/open_pane_timing_collector.h"

#include "core/conversions.h"
#include "usagereport/post_event.h"
#include "usagereport/timing.h"
#include "zephclient/zeph_util.h"

#include <pelo/product.h>

using namespace ShareDataCollectEvents;

namespace {

constexpr char eventName[] = "share_file_cooperater_openbigpanedirectly";

bool isEnabled()
{
    // Asked once per process. Only start() and the reports look at it: with the switch off no
    // collection begins, so the start time stays 0 and the record methods do nothing.
    static const bool enabled = isCollectorEnabled("openbigpanedirectly");
    return enabled;
}

bool canReport()
{
    return isEnabled() && canPostEvents();
}

bool tracesEverySource()
{
    static const bool on = pelo::product::getFuncSwitchState("isSupportAllCollect", true);
    return on;
}

QString subKey(const QString &step, const QString &subStep)
{
    return step + '_' + subStep;
}

QString timeSince(qint64 time)
{
    return QString::number(difference(now(), time));
}

QString render(const QVariantMap &times)
{
    if (times.isEmpty())
        return errorObjectText("nothing recorded");
    return KCloudModuleUtil::jsonObjectToString(QJsonObject::fromVariantMap(times));
}

QString textOr(const QJsonValue &value, const QJsonValue &fallback)
{
    return value.toString().isEmpty() ? fallback.toString() : value.toString();
}

} // namespace

KOpenPaneTimingCollector *KOpenPaneTimingCollector::instance()
{
    static KOpenPaneTimingCollector collector;
    return &collector;
}

void KOpenPaneTimingCollector::start(const QJsonObject &fileInfo)
{
    if (!isEnabled())
        return;
    const QMutexLocker locker(&m_mutex);
    // Empties m_current, so page type, flags and interrupt time count only when set after start().
    // A trace that was still running becomes the first trace id of the new one; when idle, that id
    // is cleared.
    endCollection();
    m_current.fileInfo = fileInfo;
    m_current.startTime = now();
    m_current.traceId = newTraceId();
    m_current.suffix = reportedSuffix(textOr(fileInfo["fileName"], fileInfo["fileInfo"]["fname"]));
    m_invokeSource = fileInfo["invokeSource"].toString();
    m_source = textOr(fileInfo["source"], fileInfo["opSource"]);

    bool isNumber = false;
    // Only a time given as text is read; a JSON number gives an empty string here and no entry.
    // With "1000" and a start at 1250 the entry is 250, the wait before the start, while the other
    // entries of processTime count from the start.
    const qint64 invokeTime = fileInfo["invokeTime"].toString().toLongLong(&isNumber);
    if (isNumber)
        m_current.processTime["invokeTime"] = difference(m_current.startTime, invokeTime);
}

void KOpenPaneTimingCollector::reset()
{
    const QMutexLocker locker(&m_mutex);
    endCollection();
}

void KOpenPaneTimingCollector::recordStepBegin(const QString &step, const QString &subStep)
{
    const QMutexLocker locker(&m_mutex);
    if (!accepts(step))
        return;
    const qint64 time = now();
    // A step begun again before its end gets a second entry under the sub-step, and the plain one
    // restarts. With load begun at 100, begun again with sub-step second at 300 and ended with it
    // at 500, load and load_second both get 200.
    if (m_current.stepBegin.contains(step))
        m_current.stepBegin[subKey(step, subStep)] = time;
    m_current.stepBegin[step] = time;
    passPoint(step + "_begin", subStep);
}

void KOpenPaneTimingCollector::recordStepEnd(const QString &step, const QString &subStep)
{
    const QMutexLocker locker(&m_mutex);
    if (!accepts(step))
        return;
    const auto finish = [this](const QString &key) {
        // take() drops the begin, so an end without a new begin adds no duration, though its point
        // is still passed.
        if (m_current.stepBegin.contains(key))
            m_current.stepUse[key] = timeSince(m_current.stepBegin.take(key));
    };
    finish(step);
    if (!subStep.isEmpty())
        finish(subKey(step, subStep));
    // Begin and end leave separate points: load_begin at 120 and load at 450 after the start,
    // beside a duration of 330.
    passPoint(step, subStep);
}

void KOpenPaneTimingCollector::recordProcessTime(const QString &step, const QString &subStep)
{
    const QMutexLocker locker(&m_mutex);
    if (accepts(step))
        passPoint(step, subStep);
}

void KOpenPaneTimingCollector::reportStart(const QString &step, const QString &message)
{
    const QMutexLocker locker(&m_mutex);
    // Needs no running collection, so trace id and suffix may be empty in this event.
    if (canReport())
        postEvent(eventName, commonParams(step, message));
}

void KOpenPaneTimingCollector::reportStepError(const QString &step, const QString &message)
{
    const QMutexLocker locker(&m_mutex);
    if (canReport() && m_current.startTime != 0)
        postEvent(eventName, progressParams(step, message));
}

void KOpenPaneTimingCollector::reportFinish(bool success, const QString &step,
                                            const QString &message)
{
    const QMutexLocker locker(&m_mutex);
    if (!canReport())
        return;
    if (m_current.startTime != 0) {
        EventParams params = progressParams(step, message);
        // Read back from the parameters and not measured again, so both totals rest on one clock
        // reading. A whole time of 5000 with 1200 interrupted gives originusetime 5000 and
        // totalusetime 3800.
        const quint64 wholeTime = params.value("totalusetime").toULongLong();
        params["result"] = flagText(success);
        params["originusetime"] = QString::number(wholeTime);
        params["interruptTime"] = QString::number(m_current.interruptTime);
        params["totalusetime"] = QString::number(difference(wholeTime, m_current.interruptTime));
        postEvent(eventName, params);
    }
    endCollection();
}

void KOpenPaneTimingCollector::setPageType(const QString &pageType)
{
    const QMutexLocker locker(&m_mutex);
    m_current.pageType = pageType;
}

void KOpenPaneTimingCollector::setAlreadyShared(bool shared)
{
    const QMutexLocker locker(&m_mutex);
    m_current.alreadyShared = shared;
    if (shared)
        m_firstTraceId.clear();
}

void KOpenPaneTimingCollector::setPreload(bool preload)
{
    const QMutexLocker locker(&m_mutex);
    m_current.preload = preload;
}

void KOpenPaneTimingCollector::addInterruptTime(qint64 milliseconds)
{
    const QMutexLocker locker(&m_mutex);
    // A negative amount counts as 0, so it cannot shorten the sum.
    m_current.interruptTime += qMax<qint64>(milliseconds, 0);
}

bool KOpenPaneTimingCollector::isAlreadyShared() const
{
    const QMutexLocker locker(&m_mutex);
    return m_current.alreadyShared;
}

qint64 KOpenPaneTimingCollector::interruptTime() const
{
    const QMutexLocker locker(&m_mutex);
    return m_current.interruptTime;
}

QString KOpenPaneTimingCollector::traceId() const
{
    const QMutexLocker locker(&m_mutex);
    return m_current.traceId;
}

qint64 KOpenPaneTimingCollector::startTime() const
{
    const QMutexLocker locker(&m_mutex);
    return m_source == "corvane" || tracesEverySource() ? m_current.startTime : 0;
}

void KOpenPaneTimingCollector::endCollection()
{
    // The id has to be saved before the collection is emptied. m_invokeSource and m_source are not
    // touched and last until the next start().
    m_firstTraceId = m_current.traceId;
    m_current = {};
}

bool KOpenPaneTimingCollector::accepts(const QString &step) const
{
    return m_current.startTime != 0 && !step.isEmpty();
}

void KOpenPaneTimingCollector::passPoint(const QString &step, const QString &subStep)
{
    // The first pass takes the plain step name, a repeat the name with the sub-step: page, then
    // page_second. A further pass with the same sub-step overwrites the latter.
    const QString key = m_current.processTime.contains(step) ? subKey(step, subStep) : step;
    m_current.processTime[key] = timeSince(m_current.startTime);
}

EventParams KOpenPaneTimingCollector::commonParams(const QString &step,
                                                   const QString &message) const
{
    // The zero and empty values suit an event sent before anything was measured; progressParams()
    // and reportFinish() overwrite them.
    return {
        {"result", "0"},
        {"traceid", m_current.traceId},
        {"firsttraceid", m_firstTraceId},
        {"totalusetime", "0"},
        {"stepsandusetime", ""},
        {"preload", flagText(m_current.preload)},
        {"pagetype", m_current.pageType},
        {"currentstep", step},
        {"errormsg", message},
        {"suffix", m_current.suffix},
        {"invokesource", m_invokeSource},
        {"source", m_source},
        {"appname", m_current.fileInfo["appName"].toString()},
        {"identity", flagText(!KZephUtil::instance()->isPersonalAccount())},
        {"alreadyshared", flagText(m_current.alreadyShared)},
        {"reportver", timingReportVersion},
    };
}

EventParams KOpenPaneTimingCollector::progressParams(const QString &step,
                                                     const QString &message) const
{
    EventParams params = commonParams(step, message);
    params["totalusetime"] = timeSince(m_current.startTime);
    params["stepsandusetime"] = render(m_current.stepUse);
    params["processtime"] = render(m_current.processTime);
    return params;
}
