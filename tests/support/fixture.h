#pragma once

#include "support/printers.h"
#include "support/warnings.h"

#include <pelo/profile.h>

#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

#include <functional>

// Runs the event loop, deferred deletions included, until the condition holds. The limit is there
// only to end a test that has already failed.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition, int limitMs = 30000);

// While one lives, waitUntil serves events as they come between its looks, where it otherwise
// sleeps. The GUI thread is also the browser engine's, and each request of a page passes through
// it: with the sleeps a page and its scripts take a second where a host loads them in 40 ms, which
// a test of pages against time needs. Tests that read pages before they have come would race them.
class ServingWaits
{
public:
    ServingWaits();
    ~ServingWaits();
    ServingWaits(const ServingWaits &) = delete;
    ServingWaits &operator=(const ServingWaits &) = delete;
};

// Until a program that the test started shows that it runs, or has ended; the failure says how it
// ended, at once, rather than at the limit.
testing::AssertionResult waitForStart(const QProcess &process,
                                      const std::function<bool()> &isRunning);

// Delivers what has been posted so far, deferred deletions included.
void processPendingEvents();

// Parses a JSON object written in a test; a syntax error fails the test.
QJsonObject json(const QByteArray &text);

// Sets a value of the profile's host.json. Switches are cached, so do it before their first use.
void configureHost(const QString &keyPath, const QJsonValue &value);

// Writes a file, by default below the profile, and returns its absolute path.
QString writeFile(const QString &path, const QByteArray &content = "content");
QByteArray readFile(const QString &path);

// Stops a child process (SIGSTOP) and waits until it is stopped: one that is still on its way
// would go on for a moment. Nothing for an id of 0, which would mean the whole process group.
void suspendProcess(qint64 pid);

// The path of a program that was built with the tests.
QString programPath(const QString &name);
