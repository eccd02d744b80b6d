#pragma once

#include <QJsonObject>
#include <QMutex>
#include <QVariantMap>

// Times the way from a click on a share entry to the loaded share panel. May be called from any
// thread. Steps are ignored unless a collection is running. Times are in milliseconds.
class KOpenPaneTimingCollector
{
public:
    static KOpenPaneTimingCollector *instance();

    // Drops an unfinished collection without reporting it.
    void start(const QJsonObject &fileInfo);
    void reset();

    // The sub-step tells apart a step that occurs again, such as the load of a second page.
    void recordStepBegin(const QString &step, const QString &subStep = {});
    void recordStepEnd(const QString &step, const QString &subStep = {});
    void recordProcessTime(const QString &step, const QString &subStep = {});

    void reportStart(const QString &step, const QString &message);
    // Keeps collecting.
    void reportStepError(const QString &step, const QString &message);
    // Ends the collection.
    void reportFinish(bool success, const QString &step, const QString &message);

    void setPageType(const QString &pageType);
    void setAlreadyShared(bool shared);
    void setPreload(bool preload);
    // Time spent outside the flow, such as signing in.
    void addInterruptTime(qint64 milliseconds);

    bool isAlreadyShared() const;
    qint64 interruptTime() const;
    QString traceId() const;
    // Since the epoch. 0 when idle, or when web pages are not to continue this source's trace.
    qint64 startTime() const;

private:
    struct Collection
    {
        qint64 startTime = 0;
        qint64 interruptTime = 0;
        QMap<QString, qint64> stepBegin;
        QVariantMap stepUse;
        QVariantMap processTime;
        QString traceId;
        QString pageType;
        QString suffix;
        QJsonObject fileInfo;
        bool preload = false;
        bool alreadyShared = false;
    };

    KOpenPaneTimingCollector() = default;

    // These expect the mutex to be held.
    void endCollection();
    bool accepts(const QString &step) const;
    void passPoint(const QString &step, const QString &subStep);
    QMap<QString, QString> commonParams(const QString &step, const QString &message) const;
    QMap<QString, QString> progressParams(const QString &step, const QString &message) const;

    mutable QMutex m_mutex;
    Collection m_current;
    QString m_firstTraceId;
    QString m_invokeSource;
    QString m_source;
};
