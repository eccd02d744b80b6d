/*
 * Tests the checker of time limits by deriving from it and noting the names of expired tasks in
 * order. Tasks are QObjects owned by the fixture, and expiry is reported from the event loop, so a
 * test adds tasks and then waits.
 */
#include "support/fixture.h"
#include "widgetservice/ipc/time_limited_task_checker.h"

#include <QElapsedTimer>

using testing::ElementsAre;

namespace {

class TaskChecker : public testing::Test, public KTimeLimitedTaskChecker
{
protected:
    QObject *add(const QString &id, int limitMs)
    {
        auto *task = new QObject(&m_owner);
        task->setObjectName(id);
        addTask(id, limitMs, task);
        return task;
    }

    void onTaskTimeout(QObject *task) override
    {
        // A task destroyed before its deadline has no object left to name.
        if (task)
            expired.append(task->objectName());
    }

    QStringList expired;

private:
    QObject m_owner;
};

TEST_F(TaskChecker, OnlyTasksThatStillWaitExpireAndNeverInsideTheCall)
{
    add("at once", 0);
    delete add("destroyed", 0);
    // Even a limit of 0 must not call back from inside addTask.
    EXPECT_TRUE(expired.isEmpty());

    add("first", 500);
    const QObject *taken = add("taken", 500);
    add("unlimited", -1);
    add("deadline dropped", 500);
    add("second", 500);
    EXPECT_EQ(getTask("taken", true), taken);
    extendTask("deadline dropped", -1);

    ASSERT_TRUE(waitUntil([&] { return expired.contains("second"); }));
    EXPECT_THAT(expired, ElementsAre("at once", "first", "second"));
    EXPECT_TRUE(getTask("unlimited", false));
    EXPECT_TRUE(getTask("deadline dropped", false));
}

TEST_F(TaskChecker, LatestExtensionPostponesOnce)
{
    // Extensions may come before their task. The later one replaces the ten minutes, so "extended"
    // expires after about 500 ms, behind "plain" at 50.
    extendTask("extended", 600000);
    extendTask("extended", 500);
    add("extended", 50);
    add("plain", 50);

    ASSERT_TRUE(waitUntil([&] { return expired.size() == 2; }));
    EXPECT_THAT(expired, ElementsAre("plain", "extended"));
}

// A task of a short limit, added while the timer waits for a far one, must not wait with it.
TEST_F(TaskChecker, EarlierDeadlineAddedBehindALaterOneFiresAtItsTime)
{
    add("far", 30000);
    QElapsedTimer sinceAdded;
    sinceAdded.start();
    add("near", 200);

    ASSERT_TRUE(waitUntil([&] { return !expired.isEmpty(); }, 10000));
    // Far below the 30 s of the first task, with room for a slow machine.
    EXPECT_LT(sinceAdded.elapsed(), 5000);
    EXPECT_THAT(expired, ElementsAre("near"));
}

} // namespace
