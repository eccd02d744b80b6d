#pragma once

#include "support/sync_service.h"

inline constexpr char networkError[] = "Network exception, please try again later";

// Runs a procedure as a workflow does, and checks that it gives exactly one result.
const QJsonValue runProcedure(const QString &action, QJsonObject params = {});

QString toastOf(const QJsonValue &result);

// Returns once the shared worker thread has handled what was posted to it, and its results are in.
void flushWorkerThread();

// Switches the sync-assist mode off.
void useOlderShareWindows();
