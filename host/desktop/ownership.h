#pragma once

#include <QString>

struct stat;

// What other accounts of the machine may do to a file.
namespace desktop {

// Whether someone other than the user may write there: anyone, or a group that is not the user's
// own. With a group for each user, that group's write permission is the default.
bool othersMayWrite(const struct stat &status);

// Whether no other account can have put the file there or changed it: the file and every folder
// above it belong to the user or to root, and nobody else may write to them. A sticky folder, such
// as the temporary folder, lets others add names to it but not take away or replace ours.
bool isBeyondOthersReach(const QString &canonicalPath);

// Creates the folder and those above it that are missing, each one only the user may enter,
// whatever the umask. False when the folder is not there afterwards.
bool makePrivateFolders(const QString &path);
// The same for folders that others may read and enter but never write: each is made with that
// mode, which no umask can widen, and keeps it whatever the umask took away.
bool makeReadableFolders(const QString &path);

// Takes from others, group included, their permissions on an open file. Returns whether it had
// any to take.
bool makePrivate(int descriptor);

} // namespace desktop
