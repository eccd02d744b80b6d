#pragma once

#include <knuvcloudmodule/export.h>

#include <QMutex>
#include <QSet>

// Listens for the destruction of an IKObjectEventCoreObj. A listener that dies first must
// unregister itself.
class KNUVCLOUDMODULE_EXPORT IKObjectEventFilter
{
public:
    IKObjectEventFilter();
    IKObjectEventFilter(const IKObjectEventFilter &other);
    IKObjectEventFilter &operator=(const IKObjectEventFilter &other);
    virtual ~IKObjectEventFilter();

    // The object is half destroyed and holds its lock: forget it, and call nothing on it.
    virtual void OnEventCoreObjDestroyed() = 0;
};

// The base of objects that tell their listeners when they are destroyed. Listeners may register
// from any thread.
class KNUVCLOUDMODULE_EXPORT IKObjectEventCoreObj
{
public:
    IKObjectEventCoreObj();
    virtual ~IKObjectEventCoreObj();

    void RegisterEventFilter(IKObjectEventFilter *filter);
    void UnRegisterEventFilter(IKObjectEventFilter *filter);

private:
    QMutex m_mutex;
    QSet<IKObjectEventFilter *> m_filters;
};
