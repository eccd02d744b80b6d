#pragma once

#include <QObject>

#include <functional>

// For a road that finds the sync service down: asks for it to start and goes on once it answers.
// `then` runs in the thread of `context`, at once when the service runs, later with true once it
// has come up, or with false when it cannot be started or has not come within a time limit.
// Nothing runs once `context` is gone.
void whenZephProcessRunning(QObject *context, std::function<void(bool running)> then);
