#pragma once

#include <QJsonObject>
#include <QStringList>

// What the folder selector has been asked to do, for which file and for whom.
struct OperationDataInfo
{
    // The numbers come from callers and go to the page.
    enum Operation : int {
        None = -1,
        SaveAs = 0,
        Move = 1,
        Copy = 2,
        UploadFiles = 3,
        UploadFile = 4,
        UploadForCaller = 5,
        MoveAlternative = 6,
        Send = 7,
        Sync = 8,
        PickFile = 9,
        PickFolder = 10,
    };

    static OperationDataInfo parseWidgetArgs(const QJsonObject &args);
    bool isValid() const;
    // The page's "event.folderselector.operation", without "custom".
    QJsonObject operationEvent() const;

    int operation = None;
    int saveToItemType = -1;
    QString fileId;
    QString groupId;
    QString fileName;
    QStringList files;
    QString corpId;
    QString callFrom;
    // The modal connection over which the caller waits for the selection.
    QString modalConnectName;
    // JSON text that describes the caller's context.
    QString handleSource;
    QString custom;
    bool close = false;
    bool openItemAfterSave = false;
    bool shouldShowPrivateFolderEntry = false;
    bool autoOpenPrivateFolder = false;
    bool base64Result = false;
};

inline constexpr char folderSelectorOperationEvent[] = "event.folderselector.operation";
