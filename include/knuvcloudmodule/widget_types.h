#pragma once

#include <knuvcloudmodule/export.h>

#include <QJsonObject>
#include <QMetaEnum>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// What a caller needs to ask for a window.
namespace KNuvCloudWidgetsGlobalDef {

class KNUVCLOUDMODULE_EXPORT WidgetTypeDef
{
    Q_GADGET

public:
    // The numbers travel between processes, and the names head the groups of the rules file.
    enum Type : int {
        KNuvCloudWidgetType_None = 0,
        KNuvCloudWidgetType_TestWindow = 1,
        KNuvCloudWidgetType_ShareWindow = 2,
        KNuvCloudWidgetType_FolderSelectorWindow = 3,
        KNuvCloudWidgetType_ShareCloudFileViewLog = 4,
        KNuvCloudWidgetType_DocumentApprovalWindow = 5,
        KNuvCloudWidgetType_JsRouterHostWindow = 6,
        KNuvCloudWidgetType_FileRpcRemovedWindow = 7,
        KNuvCloudWidgetType_SendFileWindow = 8,
        KNuvCloudWidgetType_FailedUploadTaskRetryWindow = 9,
        KNuvCloudWidgetType_Invalid = 10,
    };
    Q_ENUM(Type)
};

// Every value but the first goes through the server process.
enum WidgetProcessMode : int {
    WidgetProcessMode_InProcess = 1,
    WidgetProcessMode_ViaServer = 2,
};

// Any other value counts as modeless.
enum Modality : int {
    // Always served in the caller's process. The request returns the close result as JSON text.
    Modality_Modal = 1,
    Modality_Modeless = 2,
    Modality_Refused = 3,
};

// What becomes of a request when its proxy already has a window of the type. Any other value
// builds a new window in the caller's process, though the server treats it like the last.
enum IndependenceMode : int {
    IndependenceMode_AlwaysNew = 0,
    IndependenceMode_Reuse = 1,
    IndependenceMode_ReuseOnEqualFields = 2,
};

struct ShowWidgetArg
{
    WidgetTypeDef::Type widgetType = WidgetTypeDef::KNuvCloudWidgetType_None;
    int widgetModality = Modality_Modeless;
    int widgetIndependenceMode = IndependenceMode_Reuse;
    // The close result goes to the proxy that asks, even when another one owns the window.
    bool handleResultByCaller = false;
    QJsonObject widgetArgs;
    // The fields of widgetArgs by which two requests mean the same window.
    QStringList widgetCharacteristicFieldList;
    // Further arguments of the window. The service itself reads these:
    //   "widgetType"               "sendFileWindow" makes showWidget ask for that window
    //   "widgetWillEmbed"          the parent gets the window as its property "subWidgetId"
    //   "activateWindow"           false shows the window without activating it
    //   "widgetCustomVisible"      true leaves it to the window when to appear
    //   "needAsyncActivateWindow"  true shows and activates from the event loop, whatever the
    //                              previous two say
    QVariantMap extMap;
};

// -1 when `key` is not exactly the name of a type.
inline int widgetTypeFromKey(const QString &key)
{
    return QMetaEnum::fromType<WidgetTypeDef::Type>().keyToValue(key.toUtf8().constData());
}

constexpr bool isWidgetTypeValid(int type)
{
    return type > WidgetTypeDef::KNuvCloudWidgetType_None
        && type < WidgetTypeDef::KNuvCloudWidgetType_Invalid;
}

constexpr bool isWidgetLevelValid(int level)
{
    return level >= 1 && level < 0x7FFFFFFF;
}

} // namespace KNuvCloudWidgetsGlobalDef
