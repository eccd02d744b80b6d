#include "utilitywindows/folderselector/operation_data_info.h"

#include "core/conversions.h"

#include <QJsonArray>

using KCloudModuleUtil::stringToJsonObject;

namespace {

void readCloudIds(OperationDataInfo &info, const QJsonObject &args)
{
    info.fileId = args["fileId"].toString();
    info.groupId = args["groupId"].toString();
}

void readUpload(OperationDataInfo &info, const QJsonObject &args)
{
    readCloudIds(info, args);
    info.saveToItemType = args["saveToItemType"].toInt();
    info.files << args["filePath"].toString();
    info.handleSource = args["handleSource"].toString();
}

// Each operation's callers have their own names for the same things.
void readOperationArgs(OperationDataInfo &info, const QJsonObject &args)
{
    switch (info.operation) {
    case OperationDataInfo::SaveAs:
    case OperationDataInfo::Move:
    case OperationDataInfo::Copy:
    case OperationDataInfo::MoveAlternative:
        readCloudIds(info, args);
        info.fileName = args["fileName"].toString();
        info.autoOpenPrivateFolder = args["autoOpenPrivateFolder"].toBool();
        info.handleSource = args["handleSource"].toString();
        info.shouldShowPrivateFolderEntry =
            stringToJsonObject(info.handleSource).value("isShouldShowPrivateFolderEntry").toBool();
        break;
    case OperationDataInfo::UploadFiles:
        for (const QJsonValue file : args["files"].toArray())
            info.files << file.toString();
        info.handleSource = args["handleSource"].toString();
        break;
    case OperationDataInfo::UploadFile:
        readUpload(info, args);
        info.shouldShowPrivateFolderEntry = args["isShouldShowPrivateFolderEntry"].toBool();
        info.autoOpenPrivateFolder = args["autoOpenPrivateFolder"].toBool();
        break;
    case OperationDataInfo::UploadForCaller:
    case OperationDataInfo::PickFolder:
        readUpload(info, args);
        info.custom = args["custom"].toString();
        info.shouldShowPrivateFolderEntry = args["bShouldShowPrivateFolderEntry"].toBool();
        info.autoOpenPrivateFolder = args["bAutoOpenPrivateFolder"].toBool();
        break;
    case OperationDataInfo::Send:
        readCloudIds(info, args);
        info.files = args["files"].toString().split(';');
        break;
    case OperationDataInfo::Sync:
        readCloudIds(info, args);
        break;
    }
}

} // namespace

OperationDataInfo OperationDataInfo::parseWidgetArgs(const QJsonObject &args)
{
    OperationDataInfo info;
    info.close = args["close"].toBool();
    if (args.isEmpty() || args["operation"].toInt() < 0)
        return info;

    info.operation = args["operation"].toInt();
    info.callFrom = args["callFrom"].toString();
    info.modalConnectName = args["modalConnectName"].toString();
    info.corpId = args["corpId"].toString();
    info.openItemAfterSave = args["openItemAfterSave"].toBool();
    info.base64Result = args["base64Result"].toBool();
    readOperationArgs(info, args);
    return info;
}

bool OperationDataInfo::isValid() const
{
    static const QList<int> needNoFile = {SaveAs,          Move, Copy,    UploadFiles,
                                          MoveAlternative, Sync, PickFile};
    const bool hasFile = (!fileId.isEmpty() && !groupId.isEmpty()) || !files.isEmpty();
    return operation != None && (hasFile || needNoFile.contains(operation));
}

QJsonObject OperationDataInfo::operationEvent() const
{
    const QJsonObject origin = stringToJsonObject(handleSource).value("collectInfo").toObject();
    const QString source = origin["source"].toString();
    return {
        {"operation", operation},
        {"corpid", corpId},
        {"sourceFileName", fileName},
        {"source", source.isEmpty() ? callFrom : source},
        {"position", origin["position"].toString()},
        {"positionfortollen", origin["positionfortollen"].toString("other")},
        {"showPrivateFolderEntrance", shouldShowPrivateFolderEntry},
        {"autoOpenPrivateFolder", autoOpenPrivateFolder},
    };
}
