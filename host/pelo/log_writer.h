#pragma once

#include <QString>

// The writer of the journal "log". A line is taken at once, with its time, and written soon after
// by a thread of the writer's own, in the order in which the process's threads handed lines over,
// many lines to a write, some milliseconds after the first of them. So a thread that logs waits
// neither for the disk nor for the journal's lock. At most `linesInFlight` lines wait at any time:
// a thread that would add one more waits until there is room, and those are the lines that a
// process killed at that moment loses. A process that ends by returning from main or calling exit()
// writes them first.
namespace pelo::profile::logWriter {

constexpr int linesInFlight = 256;

// What becomes of a line that cannot be written, as on a full disk.
enum class WhenLost { Dropped, ToStandardError };

void add(const QString &module, const QString &text, WhenLost whenLost);
// Returns once every line that was added before it has been written or lost.
void flush();

} // namespace pelo::profile::logWriter
