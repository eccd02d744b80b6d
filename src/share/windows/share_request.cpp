#include "share/windows/share_request.h"

#include "core/switches.h"
#include "share/common/file_id.h"
#include "share/common/share_source.h"

#include <pelo/settings.h>

#include <QCoreApplication>
#include <QJsonArray>

namespace {

struct ShareApplication
{
    const char *icon;
    const char *text;
    const char *action;
    const char *name;
};

constexpr ShareApplication shareApplications[] = {
    {"share_wechat_normal", QT_TRANSLATE_NOOP("KShareWindows", "wechat"), "Action_Wechat",
     "btn_wechat"},
    {"share_qq_normal", QT_TRANSLATE_NOOP("KShareWindows", "QQ"), "Action_QQ", "btn_qq"},
    {"share_qrcode_normal", QT_TRANSLATE_NOOP("KShareWindows", "qrcode"), "Action_QRCode",
     "btn_qrcode"},
};

bool shareSetting(const QString &key, bool defaultValue)
{
    return pelo::KNUVCloudSettings().value("usercenter/share/" + key, defaultValue).toBool();
}

QJsonObject moreShareData(ShareGeneration generation)
{
    QJsonArray applications;
    for (const ShareApplication &application : shareApplications) {
        const QString icon =
            QString(application.icon) + (generation == ShareGeneration::Newest ? "_48" : "");
        applications.append(
            QJsonObject{{"icon", QStringList{icon, icon, icon, icon}.join(';')},
                        {"text", QCoreApplication::translate("KShareWindows", application.text)},
                        {"action", application.action},
                        {"name", application.name}});
    }
    return {{"applications", applications}};
}

QJsonObject sendFileData()
{
    static const bool visible = shareSetting("sendfileVisible", false);
    return {{"text", QCoreApplication::translate("KShareWindows", "send by file")},
            {"name", "btn_send_file"},
            {"action", "Action_SendFile"},
            {"icon", "share_send_file"},
            {"arrow", "share_arrow"},
            {"visible", visible}};
}

} // namespace

void loadWidgetArgs(ShareState &state, const QVariantMap &extMap, ShareGeneration generation)
{
    state.argumentMap = extMap;
    if (extMap.contains("fileId") && !KNuvShare::isCloudFileId(extMap["fileId"].toString()))
        state.argumentMap.insert("fileId", QString(""));

    const QJsonObject arguments = QJsonObject::fromVariantMap(state.argumentMap);
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        state.shareArgs.insert(it.key(), *it);
    if (generation == ShareGeneration::Newest && KCloudModuleUtil::isShareCoopV2())
        state.shareArgs.insert("provideWebData", true);
}

void initShareData(ShareState &state, ShareGeneration generation)
{
    const QVariantMap &arguments = state.argumentMap;
    QJsonObject &pageData = state.pageData;

    pageData.insert("moreShare", moreShareData(generation));
    pageData.insert("sendFile", sendFileData());
    pageData.insert("source", arguments["opSource"].toString());
    if (generation == ShareGeneration::First)
        return;

    pageData.insert("windowStyle",
                    QJsonObject{{"analogPopupStyle", arguments["analogPopupStyle"].toBool()}});
    if (arguments.contains("canShare"))
        pageData.insert("canShare", arguments["canShare"].toBool());

    QJsonObject fileInfo = pageData.value("fileInfo").toObject();
    fileInfo.insert("fname", arguments["fileName"].toString());
    if (generation == ShareGeneration::Newest) {
        fileInfo.insert("fileid", arguments["fileId"].toString());
        fileInfo.insert("filepath", arguments["filePath"].toString());
        pageData.insert("invokeSource", arguments["invokeSource"].toString());
    }
    pageData.insert("fileInfo", fileInfo);
}

void updateShareSource(const ShareState &state, ShareGeneration generation)
{
    const QString opSource = state.argumentMap["opSource"].toString();
    if (generation != ShareGeneration::First)
        return KNuvShare::updateShareSource(opSource);

    // The first generation knows fewer sources, and has the tool style only on request.
    if (opSource != "corvane" && opSource != "RozuraVadiv_RecentFilePanel")
        KNuvShare::updateShareSource(opSource);
    if (KNuvShare::currentShareSource() == ShareEnum::RozuraVadiv_ToolStyle
        && !pelo::KNUVCloudSettings().value("usercenter/enableRadareNewShareToolStyle").toBool()) {
        KNuvShare::setCurrentShareSource(ShareEnum::RozuraVadiv);
    }
}

PreloadStatus takePreloadStatus(ShareState &state)
{
    const QVariantMap &arguments = state.argumentMap;
    const int status = arguments["SharePreLoadStatusType"].toInt();
    if (arguments.contains("SharePreLoadStatusType"))
        state.pageData.insert("SharePreLoadStatusType", status);
    if (const QString key = "needNotifyAppPersonWebPageLoadStatus"; arguments.contains(key))
        state.pageData.insert(key, arguments[key].toBool());
    return PreloadStatus(status);
}

QJsonObject waitingText()
{
    return {{"context", QCoreApplication::translate("KShareWindows", "Wait a moment, please.")}};
}

bool isSharedFromDocument()
{
    return KNuvShare::currentShareSource() == ShareEnum::RozuraVadiv;
}

bool isPreloadEnabled()
{
    static const bool enabled = shareSetting("preload", true);
    return enabled;
}

bool isHideOpenSharePage()
{
    static const bool hidden = shareSetting("hideOpenSharePage", true);
    return hidden;
}
