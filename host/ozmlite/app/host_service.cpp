#include "ozmlite/app/host_service.h"

#include <pelo/profile.h>

#include <QCoreApplication>
#include <QMutex>

#include <memory>
#include <vector>

namespace ozmlite {
namespace {

struct Service
{
    QByteArray name;
    QObject *object;
};

struct Registry
{
    // Recursive, because a service's constructor may ask for another service.
    QRecursiveMutex mutex;
    std::vector<Service> services;
    bool closed = false;
};

// Never destroyed: the module's static objects still ask for services while they die.
Registry &registry()
{
    static auto *instance = new Registry;
    return *instance;
}

std::unique_ptr<QObject> takeNewestService()
{
    const QMutexLocker locker(&registry().mutex);
    registry().closed = true;
    if (registry().services.empty())
        return nullptr;
    std::unique_ptr<QObject> newest(registry().services.back().object);
    registry().services.pop_back();
    return newest;
}

// Outside the lock, since a service may wait for a thread of its own that asks for another.
void destroyServices()
{
    while (takeNewestService()) {}
}

} // namespace

QObject *findOrCreateService(const char *name, QObject *(*create)())
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;

    Registry &all = registry();
    const QMutexLocker locker(&all.mutex);
    for (const Service &service : all.services) {
        if (service.name == name)
            return service.object;
    }
    if (all.closed || pelo::profile::value("unavailable")[name].toBool())
        return nullptr;

    QObject *object = create();
    object->moveToThread(application->thread());
    if (all.services.empty())
        qAddPostRoutine(destroyServices);
    all.services.push_back({name, object});
    return object;
}

} // namespace ozmlite
