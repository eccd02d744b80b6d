#pragma once

#include <knuvcloudmodule/widget_types.h>

#include <QUuid>

namespace KNuvCloudWidgetsDef {

// One request as the service carries it. A window holds that of the latest request it served.
struct WidgetProperty
{
    QString WidgetId = QUuid::createUuid().toString(QUuid::Id128);
    // The ids of the proxy that owns the window and of the one that made this request.
    QString OwnerId;
    QString CallerId;
    KNuvCloudWidgetsGlobalDef::WidgetTypeDef::Type WidgetType = {};
    int WidgetModality = KNuvCloudWidgetsGlobalDef::Modality_Modeless;
    int WidgetIndependenceMode = KNuvCloudWidgetsGlobalDef::IndependenceMode_Reuse;
    // Whether the server may close the window. Not part of the JSON form.
    bool closeAble = true;
    bool HandleResultByCaller = false;
    QJsonObject WidgetArgs;
    QStringList WidgetCharacteristicFieldList;
    QVariantMap ExtMap;
};

} // namespace KNuvCloudWidgetsDef
