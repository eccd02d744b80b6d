#pragma once

#include <QString>

#include <functional>

// The suite's proofreading tool, which works on the document of the running application.
namespace Proofreading {

// For a send-file window that was opened from that entrance.
bool isOffered(const QString &entrance);

// Does nothing when the host lacks the tool. `beforeRun` is called only when it is going to run.
void run(const std::function<void()> &beforeRun);

} // namespace Proofreading
