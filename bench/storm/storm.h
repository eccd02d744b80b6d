#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QRandomGenerator>

#include <list>
#include <memory>

class StormHost;

// The storm's own monotonic clock, started with the program.
QElapsedTimer &stormClock();
// A program of the private installation, which holds the storm's rules.
QString stormProgram(const QString &name);

// Several hosts on one profile ask each other for windows under rules that send each request to
// the highest of them, while the storm freezes or kills hosts, the widget server and the sync
// service, or, in the grant-gap mode, kills or stops a claimant as soon as it logs that it has been
// granted a request. It counts the windows of each request on the screen as it goes. At the end it
// closes every window and checks that each request of a host that is still alive got exactly one
// result, that no request ever had two windows, that the profile's files read whole, and that
// nothing is left.
class Storm : public QObject
{
public:
    enum class Faults { None, Freeze, Kill, GrantGap };

    struct Settings
    {
        int hosts = 6;
        int seconds = 60;
        Faults faults = Faults::Freeze;
        quint32 seed = 1;
        // Requests that may reuse a window of the same type, which then answers only the latest.
        bool reuse = false;
    };

    explicit Storm(const Settings &settings);
    ~Storm() override;

    // Runs the storm and prints its figures; the exit code is 0 when it found nothing wrong.
    int run();

private:
    void startHost(const QString &callerType, int generation);
    bool allReady() const;
    StormHost *anyLiveHost(bool orFrozen = false);
    StormHost *serverHost();

    void act();
    void strike();
    void freezeOrKill(StormHost *host);
    void freezeFor(StormHost *host, int ms);
    void killAndRestart(StormHost *host);
    void strikeSyncService();
    void share();
    void watchGrants();
    void strikeClaimant(qint64 pid);
    void countWindows();

    void settle();
    int report();

    const Settings m_settings;
    QRandomGenerator m_random;
    std::list<std::unique_ptr<StormHost>> m_hosts;
    // Hosts that were killed, kept for what they had received.
    std::list<std::unique_ptr<StormHost>> m_dead;
    int m_nextArgument = 0;
    int m_freezes = 0;
    int m_hostKills = 0;
    int m_serverKills = 0;
    int m_syncServiceStrikes = 0;
    int m_settingsChanges = 0;
    int m_sharesStarted = 0;
    int m_sharesLinked = 0;
    int m_sharesRunning = 0;
    qint64 m_logRead = 0;
    qint64 m_lastGrantStrike = 0;
    int m_claimantKills = 0;
    int m_claimantStops = 0;
    // The most windows seen at once for each request id.
    QHash<QString, int> m_mostWindows;
};
