#include "support/warnings.h"

#include <QMutex>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QMutex allowedMutex;

// What a bare virtual display provokes, or one that tests share, whatever our code does. The last
// is Qt's own, for a window that is shown again before the server has confirmed that it was hidden.
QStringList allowed = {"QXcbConnection: XCB error", "libpng warning", "Unable to ensure focus",
                       "setNetWmStateOnUnmappedWindow() called on mapped window"};

bool isAllowed(const QString &message)
{
    const QMutexLocker locker(&allowedMutex);
    return std::any_of(allowed.cbegin(), allowed.cend(),
                       [&](const QString &text) { return message.contains(text); });
}

void handleMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtWarningMsg && type != QtCriticalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    else if (!isAllowed(message))
        ADD_FAILURE() << "Unexpected Qt warning: " << message.toStdString();
}

} // namespace

void failOnQtWarnings()
{
    qInstallMessageHandler(handleMessage);
}

void allowQtWarning(const QString &text)
{
    const QMutexLocker locker(&allowedMutex);
    allowed.append(text);
}
