#include "utilitywindows/sendfile/send_file_data_info.h"

#include <ozmlite/app/json_helper.h>
#include <ozmlite/widgets/draw_helper.h>

#include <QFileInfo>

namespace {

void mergeJsonInto(const QJsonObject &source, QJsonObject &target)
{
    for (auto entry = source.begin(); entry != source.end(); ++entry) {
        if (!target.contains(entry.key()))
            target.insert(entry.key(), entry.value());
    }
}

// With the objects that usage events expect of a share page's data.
QJsonObject buildWidgetArgsJson(const QVariantMap &arguments)
{
    QJsonObject json =
        JsonHelper::convertJsonCppToQJson(JsonHelper::variantMapToJsonValue(arguments));
    const auto pick = [&json](const QMap<QString, QString> &sourcesByMember) {
        QJsonObject object;
        // Inserting the undefined value of a missing key adds nothing.
        for (const QString &member : sourcesByMember.keys())
            object.insert(member, json.value(sourcesByMember[member]));
        return object;
    };
    mergeJsonInto({{"groupInfo", pick({{"groupId", "groupId"}, {"groupType", "groupType"}})},
                   {"fileInfo", pick({{"owner_id", "ownerId"}})},
                   {"link", pick({{"owner_id", "creatorId"}})}},
                  json);
    return json;
}

} // namespace

SendFileDataInfo SendFileDataInfo::fromArguments(const QVariantMap &arguments)
{
    SendFileDataInfo info;
    info.pageData = info.widgetArgs = buildWidgetArgsJson(arguments);
    info.filePath = arguments["filePath"].toString();
    info.fileName = arguments["fileName"].toString();
    info.fileSize = qMax<qint64>(arguments["fileSize"].toLongLong(), 0);
    info.fileId = arguments["fileId"].toString();
    info.groupId = arguments["groupId"].toString();
    info.fileIcon = KDrawHelper::loadFileIconBySuffix(QFileInfo(info.fileName).suffix());
    if (info.fileIcon.isNull())
        info.fileIcon = KDrawHelper::loadFileIconByType("other");
    return info;
}

void SendFileDataInfo::mergePageData(const QJsonObject &json)
{
    mergeJsonInto(json, pageData);
}

void SendFileDataInfo::mergeWidgetArgs(const QJsonObject &json)
{
    mergeJsonInto(json, widgetArgs);
}
