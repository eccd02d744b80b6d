#pragma once

#include <QVariant>

// Times the flows that turn a local document into a shared one. A flow is a named group of the
// user's settings, so any process may add to it or finish it. All flows are removed on the first
// start of a flow, or making of a collector, of each day. An operation with an empty name does
// nothing, as do all writes when the collector is switched off. Times are milliseconds, and points
// in time count from the epoch.
class KCooperateInfoCollectLocalToCloud
{
public:
    static KCooperateInfoCollectLocalToCloud *instance();

    void record(const QString &group, const QString &key, quint64 value);
    void record(const QString &group, const QString &key, const QString &value);
    QString readString(const QString &group, const QString &key) const;
    quint64 readULongLong(const QString &group, const QString &key) const;

    // Starts the flow afresh.
    void recordStartInfo(const QString &group, const QString &filePath, const QString &entryType,
                         quint64 startTime);
    void changeGroup(const QString &oldGroup, const QString &newGroup);
    void removeGroup(const QString &group);
    void loadUrlInfo(const QString &group, QString &traceId, QString &entryType, quint64 &startTime,
                     quint64 &interruptUseTime) const;

    // A step is timed from the step before, a node from the start. Every step is also a node.
    void recordStep(const QString &group, const QString &step);
    void recordNode(const QString &group, const QString &node);

    // A finish is measured from the latest begin, whichever detail step that was.
    void recordDetailStepBegin(const QString &group, const QString &detailStep);
    void recordDetailStepFinish(const QString &group, const QString &detailStep,
                                bool addToInterruption);
    void updateInterruptUseTime(const QString &group, quint64 milliseconds);

    void reportLocalToCloudFinish(const QString &group, bool success, bool removeGroup,
                                  const QString &message);

private:
    KCooperateInfoCollectLocalToCloud();
};
