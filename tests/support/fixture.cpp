/*
 * Holds the waiting, file and process helpers that tests share. Waits poll a condition and deliver
 * events between looks, and the checks on starting and stopping processes are built on that same
 * wait. Relative file paths are resolved against the profile's directory.
 */
#include "support/fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>

#include <signal.h>

namespace {

constexpr int lookIntervalMs = 2;
// A count rather than a flag, so that nested ServingWaits objects work: waits return to sleeping
// when the last one goes.
int servingWaits = 0;

QString absolutePath(const QString &path)
{
    // An absolute path comes back unchanged, which lets suspendProcess read from /proc through
    // readFile.
    return QDir(pelo::profile::directory()).absoluteFilePath(path);
}

} // namespace

ServingWaits::ServingWaits()
{
    ++servingWaits;
}

ServingWaits::~ServingWaits()
{
    --servingWaits;
}

bool waitUntil(const std::function<bool()> &condition, int limitMs)
{
    // The condition is looked at before the deadline, so one that already holds succeeds even with
    // a limit of 0, and without running any events.
    const QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        if (servingWaits > 0) {
            // This loop handles events as they arrive during the 2 ms, while the sleep below holds
            // them all back until it is over.
            QEventLoop pause;
            QTimer::singleShot(lookIntervalMs, &pause, &QEventLoop::quit);
            pause.exec();
        } else {
            QThread::msleep(lookIntervalMs);
        }
        processPendingEvents();
    }
    return true;
}

testing::AssertionResult waitForStart(const QProcess &process,
                                      const std::function<bool()> &isRunning)
{
    const QString name = QFileInfo(process.program()).fileName();
    // The end of the process also ends the wait, so a program that fails at once is reported at
    // once.
    if (!waitUntil([&] { return isRunning() || process.state() == QProcess::NotRunning; }))
        return testing::AssertionFailure() << qPrintable(name) << " still does not run";
    // One that ends may have found another that runs for the profile, and that one may be on its
    // way out, as a killed one is, while the module starts the next.
    if (isRunning()
        || (process.error() != QProcess::FailedToStart
            && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
            && waitUntil(isRunning)))
        return testing::AssertionSuccess();
    if (process.error() == QProcess::FailedToStart)
        return testing::AssertionFailure()
            << qPrintable(name) << " could not be started: " << qPrintable(process.errorString());
    if (process.exitStatus() == QProcess::CrashExit)
        return testing::AssertionFailure() << qPrintable(name) << " crashed";
    return testing::AssertionFailure()
        << qPrintable(name) << " ended with status " << process.exitCode();
}

void processPendingEvents()
{
    QCoreApplication::processEvents();
    // processEvents() leaves deferred deletions alone, so objects given to deleteLater() need this
    // call to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QJsonObject json(const QByteArray &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    // An array fails here as a syntax error does, and the caller then gets an empty object.
    EXPECT_TRUE(document.isObject()) << "Not a JSON object: " << text.constData();
    return document.object();
}

void configureHost(const QString &keyPath, const QJsonValue &value)
{
    EXPECT_TRUE(pelo::profile::setValue(keyPath, value));
}

QString writeFile(const QString &path, const QByteArray &content)
{
    QFile file(absolutePath(path));
    QDir().mkpath(QFileInfo(file).path());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    return file.fileName();
}

QByteArray readFile(const QString &path)
{
    QFile file(absolutePath(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void suspendProcess(qint64 pid)
{
    if (pid <= 0)
        return;
    ::kill(pid_t(pid), SIGSTOP);
    // The state letter follows the program's name in parentheses, as in "123 (crowd) T".
    const bool stopped =
        waitUntil([pid] { return readFile(QString("/proc/%1/stat").arg(pid)).contains(") T"); });
    EXPECT_TRUE(stopped) << "process " << pid << " did not stop";
}

QString programPath(const QString &name)
{
    return QCoreApplication::applicationDirPath() + '/' + name;
}
