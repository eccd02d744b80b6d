/*
 * Publishes a forwarding object on the application and passes its calls on to the one collector of
 * this process. The constructor sets the property and the destructor takes it away; in between,
 * the slots hand their arguments over unchanged, so the rules on empty names, the switch and
 * locking are those of the collector. The proxy keeps no state of its own. Reading single keys and
 * removeGroup() are not offered here.
 */
#include "usagereport/local_to_cloud_proxy.h"

#include "usagereport/local_to_cloud_collector.h"

#include <QCoreApplication>

namespace {

void publish(const QVariant &proxy)
{
    // Without an application object nothing is published and no later attempt is made, so the
    // proxy has to be created after it. The check also covers a proxy that outlives the
    // application.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->setProperty("CooperateInfoCollectLocalToCloud", proxy);
}

KCooperateInfoCollectLocalToCloud *collector()
{
    // The first call makes the collector, which may purge old flows; creating the proxy alone does
    // not touch the settings.
    return KCooperateInfoCollectLocalToCloud::instance();
}

} // namespace

KNUVCooperateInfoCollectLocalToCloudProxy::KNUVCooperateInfoCollectLocalToCloudProxy(
    QObject *parent)
    : QObject(parent)
{
    // Stored as a plain QObject pointer, so that readers need no declaration of this class. The
    // property does not own the proxy, and a second proxy would replace the first one there.
    publish(QVariant::fromValue<QObject *>(this));
}

KNUVCooperateInfoCollectLocalToCloudProxy::~KNUVCooperateInfoCollectLocalToCloudProxy()
{
    // An invalid variant removes the dynamic property, which would otherwise keep a pointer to a
    // destroyed object. This happens whichever proxy was published last, so there should be one at
    // a time.
    publish({});
}

void KNUVCooperateInfoCollectLocalToCloudProxy::record(const QString &group, const QString &key,
                                                       quint64 value)
{
    collector()->record(group, key, value);
}

void KNUVCooperateInfoCollectLocalToCloudProxy::record(const QString &group, const QString &key,
                                                       const QString &value)
{
    collector()->record(group, key, value);
}

void KNUVCooperateInfoCollectLocalToCloudProxy::recordStartInfo(const QString &group,
                                                                const QString &filePath,
                                                                const QString &entryType,
                                                                quint64 startTime)
{
    collector()->recordStartInfo(group, filePath, entryType, startTime);
}

void KNUVCooperateInfoCollectLocalToCloudProxy::changeGroup(const QString &oldGroup,
                                                            const QString &newGroup)
{
    collector()->changeGroup(oldGroup, newGroup);
}

void KNUVCooperateInfoCollectLocalToCloudProxy::loadUrlInfo(const QString &group, QString &traceId,
                                                            QString &entryType, quint64 &startTime,
                                                            quint64 &interruptUseTime)
{
    // When the collector turns the call down, the four references come back unchanged.
    collector()->loadUrlInfo(group, traceId, entryType, startTime, interruptUseTime);
}

void KNUVCooperateInfoCollectLocalToCloudProxy::recordStep(const QString &group,
                                                           const QString &step)
{
    collector()->recordStep(group, step);
}

void KNUVCooperateInfoCollectLocalToCloudProxy::recordNode(const QString &group,
                                                           const QString &node)
{
    collector()->recordNode(group, node);
}

void KNUVCooperateInfoCollectLocalToCloudProxy::recordDetailStepBegin(const QString &group,
                                                                      const QString &detailStep)
{
    collector()->recordDetailStepBegin(group, detailStep);
}

void KNUVCooperateInfoCollectLocalToCloudProxy::recordDetailStepFinish(const QString &group,
                                                                       const QString &detailStep,
                                                                       bool addToInterruption)
{
    collector()->recordDetailStepFinish(group, detailStep, addToInterruption);
}

void KNUVCooperateInfoCollectLocalToCloudProxy::updateInterruptUseTime(const QString &group,
                                                                       quint64 milliseconds)
{
    collector()->updateInterruptUseTime(group, milliseconds);
}

void KNUVCooperateInfoCollectLocalToCloudProxy::reportLocalToCloudFinish(const QString &group,
                                                                         bool success,
                                                                         bool removeGroup,
                                                                         const QString &message)
{
    collector()->reportLocalToCloudFinish(group, success, removeGroup, message);
}
