/*
 * Converts the description of a document between JSON and a plain struct. The two directions are
 * not mirror images: shareFromLocal is worked out anew when reading, manualUpoad is not read and
 * keeps its default of true, and the source is read from "source" but written to "shareSource".
 */
#include "share/procedures/upload_file_info.h"

#include "zephclient/zeph_util.h"

#include <QFile>

ShareUploadFileInfo ShareUploadFileInfo::fromJson(const QJsonObject &json)
{
    ShareUploadFileInfo file;
    file.fileName = json["fileName"].toString();
    // Going through QVariant accepts a number as well as a text: 1024 and "1024" both give 1024. A
    // missing value gives 0.
    file.fileSize = json["fileSize"].toVariant().toLongLong();
    file.modifyTime = json["modifyTime"].toVariant().toLongLong();
    file.fileId = json["fileId"].toString();
    file.groupId = json["groupId"].toString();
    file.linkGroupId = json["linkGroupId"].toString();
    file.appName = json["appName"].toString();
    file.filePath = json["filePath"].toString();
    file.source = json["source"].toString();
    // A numeric id is turned into whole digits, so 12345678 becomes "12345678" and not a rounded
    // exponent form.
    const QJsonValue tabId = json["tabId"];
    file.tabId =
        tabId.isDouble() ? QString::number(tabId.toVariant().toLongLong()) : tabId.toString();
    file.extData = json["extData"].toString();
    file.sharePageType = json["sharePageType"].toString();
    file.shareFromLocal = !file.filePath.isEmpty() && QFile::exists(file.filePath)
        && !KZephUtil::instance()->isRoamingFilePath(file.filePath);
    file.isInQuickAccess = json["isInQuickAccess"].toBool();
    file.newFile = json["newFile"].toBool();
    return file;
}

QJsonObject ShareUploadFileInfo::toJson() const
{
    return {
        {"fileName", fileName},
        {"fileSize", fileSize},
        {"modifyTime", modifyTime},
        {"fileId", fileId},
        {"groupId", groupId},
        {"linkGroupId", linkGroupId},
        {"appName", appName},
        {"filePath", filePath},
        {"shareSource", source},
        {"tabId", tabId},
        {"extData", extData},
        {"sharePageType", sharePageType},
        {"shareFromLocal", shareFromLocal},
        {"manualUpoad", manualUpoad},
        {"isInQuickAccess", isInQuickAccess},
        {"newFile", newFile},
    };
}
