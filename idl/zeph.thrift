// What the module and the sync service say to each other. Strings hold UTF-8. Field names and ids,
// odd as some are, are what peers expect.

namespace cpp nuv.zeph

typedef map<string, string> StringMap

// Requests

// The generic request, sent as "zephIpcCall".
struct ZephIpcArg {
    1: required string nameSpace
    2: required string method
    3: required StringMap argMap
}

struct BatchUploadFilesToCloudArg {
    1: required string groupId
    2: required string parentId
    3: required list<string> fileList
    4: required string fileId
    5: required bool showFinishedDetail
    6: StringMap extraParam
}

struct CancelFileShareArg {
    1: required string userId
    2: required string groupId
    3: required string fileId
    4: StringMap extraParam
}

struct DownloadCloudFileArg {
    1: required string fileid
    2: required string groupid
    3: required string pid
    4: required string displayName
    5: required string historyid
    6: required string roamingid
    7: StringMap extraParam
}

struct DownloadCloudFilesArg {
    1: required string downloadPath
    2: required list<string> fileIdList
    3: required string historyId
    4: bool isDirPath = true
    5: StringMap extraParam
}

struct DownloadFileInfo {
    1: required string fileId
    2: required string historyId
    3: required string downloadPath
    4: bool isDirPath = true
}

struct DownloadCloudFilesExArg {
    1: required list<DownloadFileInfo> fileInfo
    3: StringMap extraParam
}

struct DownloadDirArg {
    1: required string groupId
    2: required list<string> fileIdList
    3: required string downloadPath
    4: StringMap extraParam
}

struct FileStateParamItem {
    1: required string filePath
    2: required bool bUpdateNewversion
    3: required bool bIgnoreDown
    4: required string taskId
    5: required string requestKey
    6: StringMap extraParam
    7: string requestFrom
}

struct FileStatusParamItem2022 {
    1: required string filePath
    2: required bool bUpdateNewversion
    3: required bool bIgnoreDown
    4: required string taskId
    5: required string requestKey
    6: required string requestFrom
    7: StringMap extraParam
}

struct GetCloudFileInfoArg {
    1: required string groudId
    2: required string fileId
    3: bool cacheOnly = false
    4: bool subFileInfo = false
    5: StringMap extraParam
}

struct GetFileStateExArg {
    1: required string processId
    2: required list<FileStateParamItem> fileParamList
    3: StringMap extraParam
}

struct GetFileStatusArg2022 {
    1: required string processId
    2: required i32 requestType
    3: required list<FileStatusParamItem2022> fileStatusParamItemList
    4: required string callFrom
    5: StringMap extraParam
}

struct GetGroupInfoArg {
    1: required string userId
    2: required string groupId
    3: required i64 nRecentMemCount
    4: StringMap extraParam
}

struct GetLinkInfoListArg {
    1: required string userId
    2: required i32 linkType
    3: bool needSync = true
    4: StringMap extraParam
    5: bool needParentPath = false
}

struct GetTransferTaskStateArg {
    1: required string cacheTaskId
    2: required string transTaskId
    3: required string callFrom
    4: StringMap extraParam
}

struct GetUserThumbnailArgEntry {
    1: required string url
    2: required string userId
    3: i32 size = 0
    4: bool checkCache = false
    5: string savePath = ""
    6: StringMap extraParam
}

struct GetUserThumbnailArg {
    1: required string userId
    2: required list<GetUserThumbnailArgEntry> thumbnailItems
    3: StringMap extraParam
}

struct NotifyActionsMapArg {
    1: required i32 nActionType
    2: required StringMap mapArgs
    3: StringMap extraParam
}

struct ShowFileShareDlgArg {
    1: required string fileId
    2: required string appName
    3: required string filePath
    4: required string fileName
    5: required i64 fileSize
    6: required i64 lastModifyTime
    7: required bool firstShowSetting
    8: required i64 tabId
    9: StringMap extraParam
    10: string groupId
}

struct UploadFolderToCloudArg {
    1: required string groupId
    2: required string parentId
    3: required string folderPath
    4: StringMap extraParam
}

// Replies. Each begins with the same two fields, so a refusal has one form whatever the method:
// a state other than 0 (3: the server is unreachable), and "result" and "msg" in the answer.

struct ZephIpcResult {
    1: i32 state
    2: StringMap answer
}

struct CancelFileShareResult {
    1: i32 state
    2: StringMap answer
}

struct DownloadCloudFileResult {
    1: i32 state
    2: StringMap answer
    3: string errorText
    4: string message
    5: bool cached // a copy is at localPath already
    6: string localPath
    7: string fileId
    8: string cacheItemId // names the transfer in "getTransferTaskState"
}

struct DownloadCloudFilesResult {
    1: i32 state
    2: StringMap answer
    3: list<string> taskIds
}

struct GetCloudFileInfoResult {
    1: i32 state
    2: StringMap answer
    3: string id
    4: string groupId
    5: i64 size
    6: string name
    7: string localPath // empty without a copy on this machine
    8: string path // the names of the enclosing folders, joined by "/"
    9: string ids // their ids, joined likewise
}

struct FileStateItem {
    1: i32 uploadState // 1: uploaded, 4: uploading
    2: string taskId
    3: string fileId
    4: string groupId
}

struct GetFileStateExResult {
    1: i32 state
    2: StringMap answer
    3: map<string, FileStateItem> items // by path
}

struct FileStatusItem2022 {
    1: bool hasNewVersion
    2: i32 code
    3: string localPath
}

struct GetFileStatusResult2022 {
    1: i32 state
    2: StringMap answer
    3: map<string, FileStatusItem2022> items // by path
}

struct GetGroupInfoResult {
    1: i32 state
    2: StringMap answer
    3: string userRole
    4: string groupName
    5: string groupType
}

struct LinkInfo {
    1: string sid
    2: string fileId
    3: string fileName
}

struct GetLinkInfoListResult {
    1: i32 state
    2: StringMap answer
    3: list<LinkInfo> sentLinks
    4: list<LinkInfo> receivedLinks
}

struct GetTransferTaskStateResult {
    1: i32 state
    2: StringMap answer
    3: string fileId
    4: i32 taskState
    5: i32 progress // percent
}

// Pushes

struct UserThumbnail {
    1: string url
    2: string userId
    3: string localPath
}

struct NotifyUserThumbnailArg {
    1: list<UserThumbnail> items
}

struct CloudItem {
    1: string fileId
    2: i32 state // 1 or 6: downloaded, 5: failed
    3: string folder
    4: string fileName
}

struct RecentFileStates {
    1: list<CloudItem> items
}

struct ActionsMap {
    1: StringMap entries
}

// The wire

// The argument of the methods that take a list of texts.
struct StringList {
    1: list<string> items
}

// A request or its reply, which share the id.
// Without an id: a push, or a request that wants no reply.
struct Message {
    1: required string id
    2: required string method
    3: required binary payload // an encoded structure
    4: bool failed = false // the request was not carried out
}
