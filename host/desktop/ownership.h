#pragma once

#include <QString>

struct stat;

// What other accounts of the machine may do to a file.
namespace desktop {

// Whether someone other than the user may write there: anyone, or a group that is not the user's
// own. With a group for each user, that group's write permission is the default.
bool othersMayWrite(const struct stat &status);

// Whether no other account can have put the file or folder at this absolute path there or changed
// it, along the whole way to it: every folder passed through, every link followed (and the folder
// that holds it) and what the path leads to belong to the user or to root, and nobody else may
// write to them. A sticky folder, such as the temporary folder, lets others add names to it but
// not take away or replace ours, so a name of ours or root's in it counts; the path's own end may
// not be one that others can write, sticky or not.
bool isBeyondOthersReach(const QString &path);

// Creates the folder and those above it that are missing, each one only the user may enter,
// whatever the umask. False when the folder is not there afterwards.
bool makePrivateFolders(const QString &path);
// Creates the folder and those above it that are missing, each one that others may enter and read
// but never write, whatever the umask; a umask that takes more away is kept. False when the folder
// is not there afterwards.
bool makeFoldersOthersCannotWrite(const QString &path);

// Takes from others, group included, their permissions on an open file. Returns whether it had
// any to take.
bool makePrivate(int descriptor);

enum class Links { Refused, Allowed };

// Why the entry at this path is not the user's own (as a link, the link itself), or is a link where
// links are refused; nothing, too, when there is no entry.
QString foreignEntryProblem(const QString &path, Links links);

} // namespace desktop
