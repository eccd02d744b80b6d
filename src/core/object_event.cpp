#include <knuvcloudmodule/object_event.h>

IKObjectEventFilter::IKObjectEventFilter() = default;
IKObjectEventFilter::IKObjectEventFilter(const IKObjectEventFilter &) = default;
IKObjectEventFilter &IKObjectEventFilter::operator=(const IKObjectEventFilter &) = default;
IKObjectEventFilter::~IKObjectEventFilter() = default;

IKObjectEventCoreObj::IKObjectEventCoreObj() = default;

IKObjectEventCoreObj::~IKObjectEventCoreObj()
{
    const QMutexLocker locker(&m_mutex);
    for (IKObjectEventFilter *filter : qAsConst(m_filters)) {
        if (filter)
            filter->OnEventCoreObjDestroyed();
    }
}

void IKObjectEventCoreObj::RegisterEventFilter(IKObjectEventFilter *filter)
{
    const QMutexLocker locker(&m_mutex);
    m_filters.insert(filter);
}

void IKObjectEventCoreObj::UnRegisterEventFilter(IKObjectEventFilter *filter)
{
    const QMutexLocker locker(&m_mutex);
    m_filters.remove(filter);
}
