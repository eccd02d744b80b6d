#pragma once

#include <QStringList>

// The record of the signed-in user; empty while nobody is signed in.
struct KCloudUserInfo
{
    // From "account" in the profile's host.json, as it stands now.
    static KCloudUserInfo current();
    // Whether current() is valid, without a copy of the record.
    static bool isSignedIn();

    QString userId;
    QString userName;
    QString phoneNumber;
    QString companyId; // "0" for a personal account
    QString uploadMode; // "auto" or "manual"
    QString sessionId;

    // The user's sync folders. The first also holds the service's copies and thumbnails.
    QString userDataPath;
    QString secondDataPath;
    QStringList roamingPaths;
    QStringList extraRoamingPaths;

    bool valid = false;
    bool companyAccount = false;

    bool isInSyncFolder(const QString &path) const;
    // Where the service stores a thumbnail; empty without a data folder.
    QString thumbnailPath(const QString &personId, int size) const;
};

namespace ozmlite {

// Whether `path` lies below `folder`. Nothing lies below an empty folder name.
bool isBelowFolder(const QString &path, const QString &folder);

} // namespace ozmlite
