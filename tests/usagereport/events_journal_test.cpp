#include "settings_peer/peer.h"
#include "support/fixture.h"
#include "support/journals.h"
#include "usagereport/post_event.h"

#include <pelo/profile.h>

#include <thread>
#include <vector>

using namespace ShareDataCollectEvents;

// Events are written by the journals' own thread; every one of them reaches the journal whole and
// in its thread's order, also from a process that ends as soon as it has posted them.
TEST(EventsJournal, EventsOfManyThreadsAndOfAProcessThatEndsAtOnceAreAllWrittenInOrder)
{
    constexpr int threads = 4;
    constexpr int eventsEach = 1000;
    std::vector<std::thread> posters;
    for (int thread = 0; thread < threads; ++thread) {
        posters.emplace_back([thread] {
            const QString name = QString("thread_%1").arg(thread);
            for (int n = 0; n < eventsEach; ++n) {
                postEvent(name, {{"n", QString::number(n)}, {"text", "a \"quoted\"\n line"}});
                pelo::profile::log(name, QString::number(n));
            }
        });
    }
    for (std::thread &poster : posters)
        poster.join();
    constexpr int peerEvents = 3000;
    SettingsPeer().send(QString("postAndEnd %1").arg(peerEvents));

    for (int thread = 0; thread < threads; ++thread) {
        const QString name = QString("thread_%1").arg(thread);
        const QList<QJsonObject> events = usageEvents(name);
        ASSERT_EQ(events.size(), eventsEach) << name.toStdString();
        for (int n = 0; n < eventsEach; ++n) {
            ASSERT_EQ(events[n],
                      QJsonObject({{"n", QString::number(n)}, {"text", "a \"quoted\"\n line"}}));
        }
    }
    const QList<QJsonObject> peer = usageEvents("peer_event");
    ASSERT_EQ(peer.size(), peerEvents);
    for (int n = 0; n < peerEvents; ++n)
        ASSERT_EQ(peer[n]["n"], QString::number(n));
}

// What was posted before a process takes another profile belongs to the one that it had.
TEST(EventsJournal, EventsAndLinesOfAProfileStayInItWhenTheProcessTakesAnother)
{
    const QString first = pelo::profile::directory();
    postEvent("first_profile", {});
    pelo::profile::log("test", "in the first profile");
    ASSERT_EQ(pelo::profile::activate(pelo::profile::path("second")), QString());
    postEvent("second_profile", {});
    EXPECT_THAT(usageEvents("first_profile"), testing::IsEmpty());
    EXPECT_THAT(loggedLines("test"), testing::IsEmpty());
    EXPECT_EQ(usageEvents("second_profile").size(), 1);

    ASSERT_EQ(pelo::profile::activate(first), QString());
    EXPECT_EQ(usageEvents("first_profile").size(), 1);
    EXPECT_EQ(loggedLines("test"), QStringList{"in the first profile"});
    EXPECT_THAT(usageEvents("second_profile"), testing::IsEmpty());
}
