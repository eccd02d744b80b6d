/*
 * Declares a QObject whose slots mirror the collector's recording and reporting calls; as callers
 * bind to them by text at run time, a changed slot name or parameter type breaks them without a
 * compile error.
 */
#pragma once

#include <QObject>

// Offers the local-to-cloud collector to modules that cannot link against this one. They find it in
// the application's property "CooperateInfoCollectLocalToCloud" and call its slots by name.
class KNUVCooperateInfoCollectLocalToCloudProxy : public QObject
{
    Q_OBJECT

public:
    explicit KNUVCooperateInfoCollectLocalToCloudProxy(QObject *parent = nullptr);
    ~KNUVCooperateInfoCollectLocalToCloudProxy() override;

public slots:
    // A caller by name selects the overload through the type it states for the value.
    void record(const QString &group, const QString &key, quint64 value);
    void record(const QString &group, const QString &key, const QString &value);
    void recordStartInfo(const QString &group, const QString &filePath, const QString &entryType,
                         quint64 startTime);
    void changeGroup(const QString &oldGroup, const QString &newGroup);
    // The results return through references, which a queued call cannot carry, so it has to be
    // invoked directly, with the types given as QString& and quint64&.
    void loadUrlInfo(const QString &group, QString &traceId, QString &entryType, quint64 &startTime,
                     quint64 &interruptUseTime);
    void recordStep(const QString &group, const QString &step);
    void recordNode(const QString &group, const QString &node);
    void recordDetailStepBegin(const QString &group, const QString &detailStep);
    void recordDetailStepFinish(const QString &group, const QString &detailStep,
                                bool addToInterruption);
    void updateInterruptUseTime(const QString &group, quint64 milliseconds);
    void reportLocalToCloudFinish(const QString &group, bool success, bool removeGroup,
                                  const QString &message);
};
