#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The writer of the journal "log", and of the other journals that a process appends to while it
// works, such as its usage events. A line is taken at once, with its time, and written soon after
// by a thread of the writer's own, in the order in which the process's threads handed lines over,
// many lines to a write, some milliseconds after the first of them. So a thread that logs waits
// neither for the disk nor for the journal's lock. At most `linesInFlight` lines of all journals
// wait at any time: a thread that would add one more waits until there is room, and those are the
// lines that a process killed at that moment loses. A process that ends by returning from main or
// calling exit() writes them first; a process that changes its profile writes them to the one they
// were handed over in.
namespace pelo::profile::logWriter {

constexpr int linesInFlight = 256;

// What becomes of a line that cannot be written, as on a full disk.
enum class WhenLost { Dropped, ToStandardError };

void add(const QString &module, const QString &text, WhenLost whenLost);
// The text is put together by the writer's thread, from what the function holds: it may hold
// values only, such as strings and JSON objects, which are safe to read from any thread.
void add(const QString &module, std::function<QString()> text, WhenLost whenLost);
// A line of another journal, named by a literal, which the writer's thread spells out by appending
// one JSON object and its newline to what it is given; what the function holds is as above. A line
// that cannot be written is dropped.
void addLine(const char *journal, std::function<void(QByteArray &line)> spell);
// Returns once every line that was added before it has been written or lost.
void flush();

} // namespace pelo::profile::logWriter
