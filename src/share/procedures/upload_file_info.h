#pragma once

#include <QJsonObject>

// The document that an uploader works on.
struct ShareUploadFileInfo
{
    static ShareUploadFileInfo fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    QString fileName;
    qint64 fileSize = 0;
    qint64 modifyTime = 0;
    QString fileId;
    QString groupId;
    QString linkGroupId;
    QString appName;
    QString filePath;
    QString source;
    QString tabId;
    QString extData;
    QString sharePageType;
    // The file exists, outside the user's sync folders.
    bool shareFromLocal = false;
    bool manualUpoad = true;
    bool isInQuickAccess = false;
    bool newFile = false;
};
