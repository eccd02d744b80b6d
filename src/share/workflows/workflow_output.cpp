#include "share/workflows/workflow_output.h"

using KNuvShare::enumToString;

namespace WorkFlowOutput {

QJsonObject dataOf(const QJsonObject &output)
{
    return output["out"].toObject();
}

QJsonObject inputOf(const QJsonObject &output)
{
    return output["in"].toObject();
}

QString errorOf(const QJsonObject &output)
{
    return output["error"].toString();
}

ShareEnum::PageType pageOf(const QJsonObject &output)
{
    return KNuvShare::stringToEnum<ShareEnum::PageType>(output["page"].toString());
}

void insertAll(QJsonObject &target, const QJsonObject &entries)
{
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
        target.insert(entry.key(), entry.value());
}

void addData(QJsonObject &output, const QJsonObject &entries)
{
    QJsonObject data = dataOf(output);
    insertAll(data, entries);
    output["out"] = data;
}

void setPage(QJsonObject &output, ShareEnum::PageType page)
{
    output["page"] = enumToString(page);
}

void setNextWorkFlow(QJsonObject &output, ShareEnum::PageWorkFlow workFlow)
{
    output["nextWorkFlow"] = enumToString(workFlow);
}

QJsonObject onlyData(const QJsonObject &data)
{
    return {{"out", data}};
}

QJsonObject servedAction(ShareEnum::PageAction action, bool success, const QJsonObject &params,
                         const QJsonObject &data)
{
    return {{"action", enumToString(action)}, {"success", success}, {"in", params}, {"out", data}};
}

QJsonObject nextAction(ShareEnum::PageAction action, QJsonObject otherData)
{
    otherData["nextAction"] = enumToString(action);
    return otherData;
}

QJsonObject shareButtonState(bool isWaiting)
{
    return {{"shareButton", QJsonObject{{"weaknetState", isWaiting}}}};
}

QJsonObject blockedShareButton()
{
    return {{"shareButton", QJsonObject{{"weaknetState", true}, {"showLoadingErrorToast", true}}}};
}

QJsonObject webPage(const QString &address)
{
    if (address.isEmpty())
        return {};
    return {{"web", QJsonObject{{"url", address}}}};
}

QJsonObject centredWebPage(const QString &address)
{
    QJsonObject data = webPage(address);
    data["options"] = QJsonObject{{"position", "center"}};
    return data;
}

} // namespace WorkFlowOutput
