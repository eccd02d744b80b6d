#pragma once

#include <desktop/file_lock.h>
#include <pelo/settings.h>

// Exclusive access to the stored local-to-cloud flows, for as long as the object lives. It reads
// the settings after taking the lock and writes them before giving it up, so that what several
// processes append is never lost. A change that cannot be stored leaves the file as it was.
class FlowStore
{
public:
    // Opens one flow, whose name must not be empty.
    explicit FlowStore(const QString &group);
    ~FlowStore();

    // Removes all flows, unless that was already done today, by any process.
    static void purgeDaily();

    QString text(const QString &key) const;
    quint64 number(const QString &key) const;
    void set(const QString &key, const QVariant &value);
    void appendToList(const QString &key, const QString &name, quint64 milliseconds);

    void clear();
    // Keys that only the other flow has stay as they are.
    void moveTo(const QString &otherGroup);

private:
    FlowStore();

    struct HeldLock : desktop::FileLock
    {
        HeldLock();
    };

    // Taken before the settings are opened: Qt may note a newer file's size and time for what it
    // has just read, and would then never read that file.
    HeldLock m_lock;
    pelo::KPluginsSettings m_settings;
    bool m_changed = false;
};
