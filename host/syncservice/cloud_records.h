#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the cloud holds. Each record lists its fields once, in visit(), under their names in JSON.
namespace syncservice {

inline constexpr char personalGroupId[] = "20";
inline constexpr char rootFolderId[] = "0";

struct ShareLink
{
    QString sid;
    QString status = "open"; // or "close": designated people only
    QString range = "anyone";
    QString permission = "read";
    QString extraPermission; // "comment"
    bool collaboration = true;
    qint64 period = 0; // seconds; 0 for ever
    qint64 expireTime = 0;

    template<typename Visitor>
    void visit(Visitor &&field)
    {
        field("sid", sid);
        field("status", status);
        field("range", range);
        field("permission", permission);
        field("extraPermission", extraPermission);
        field("collaboration", collaboration);
        field("period", period);
        field("expireTime", expireTime);
    }
};

struct Collaborator
{
    QString id;
    QString name;
    QString avatar;
    bool online = false;

    template<typename Visitor>
    void visit(Visitor &&field)
    {
        field("id", id);
        field("name", name);
        field("avatar", avatar);
        field("online", online);
    }
};

struct CloudFile
{
    QString id;
    QString groupId = personalGroupId;
    QString parentId = rootFolderId;
    QString name;
    bool isFolder = false;
    qint64 size = 0;
    qint64 modifyTime = 0;
    QString ownerId;
    QString ownerName;
    QString sourcePath; // the local document that it was uploaded from
    QString secureGuid; // set for a protected document
    bool canShare = true;
    bool canDownload = true;
    bool commentsEnabled = false;
    std::optional<ShareLink> link;
    QList<Collaborator> collaborators;

    template<typename Visitor>
    void visit(Visitor &&field)
    {
        field("id", id);
        field("groupId", groupId);
        field("parentId", parentId);
        field("name", name);
        field("isFolder", isFolder);
        field("size", size);
        field("modifyTime", modifyTime);
        field("ownerId", ownerId);
        field("ownerName", ownerName);
        field("sourcePath", sourcePath);
        field("secureGuid", secureGuid);
        field("canShare", canShare);
        field("canDownload", canDownload);
        field("commentsEnabled", commentsEnabled);
        field("link", link);
        field("collaborators", collaborators);
    }
};

// A space that holds files: the user's own, or a team's.
struct CloudGroup
{
    QString id;
    QString name = "My documents";
    QString type = "special";
    QString role = "creator"; // the user's: also "member", "read_member", or empty for none
    QString corpId = "0";
    QString widestRange = "anyone"; // that the company allows: also "company" or "group"
    int defaultRangeId = 2; // 1 anyone, 2 company, 3 group
    int inheritedRangeId = 0; // when the enclosing folder prescribes one

    template<typename Visitor>
    void visit(Visitor &&field)
    {
        field("id", id);
        field("name", name);
        field("type", type);
        field("role", role);
        field("corpId", corpId);
        field("widestRange", widestRange);
        field("defaultRangeId", defaultRangeId);
        field("inheritedRangeId", inheritedRangeId);
    }
};

} // namespace syncservice
