#pragma once

#include <knuvcloudmodule/object_event.h>

// A weak pointer to a T that derives from IKObjectEventCoreObj: it becomes null when the object is
// destroyed. Use it on the thread that destroys the object.
template<typename T>
class KObjectPointer : public IKObjectEventFilter
{
public:
    KObjectPointer() = default;
    KObjectPointer(T *object) { watch(object); }
    KObjectPointer(const KObjectPointer &other)
        : IKObjectEventFilter(other)
    {
        watch(other.m_target);
    }
    ~KObjectPointer() override { watch(nullptr); }

    KObjectPointer &operator=(T *object)
    {
        watch(object);
        return *this;
    }

    KObjectPointer &operator=(const KObjectPointer &other)
    {
        if (this != &other)
            watch(other.m_target);
        return *this;
    }

    T *data() const { return static_cast<T *>(m_target); }
    T *operator->() const { return data(); }
    operator T *() const { return data(); }
    bool isNull() const { return !m_target; }

    void OnEventCoreObjDestroyed() override { m_target = nullptr; }

private:
    void watch(IKObjectEventCoreObj *target)
    {
        if (m_target)
            m_target->UnRegisterEventFilter(this);
        m_target = target;
        if (m_target)
            m_target->RegisterEventFilter(this);
    }

    IKObjectEventCoreObj *m_target = nullptr;
};
