/*
 * Turns a window request into JSON and back, cuts it down to the arguments of a show call, and
 * compares two requests by their characteristic fields. The two JSON functions share one set of
 * keys, so a new field needs a key here and a line in both.
 */
#include "widgetservice/widget_def.h"

#include "core/conversions.h"

#include <QJsonArray>

namespace KNuvCloudWidgetsDef {
namespace {

const QLatin1String widgetIdKey("WidgetProperty_WidgetId");
const QLatin1String ownerIdKey("WidgetProperty_OwnerId");
const QLatin1String callerIdKey("WidgetProperty_CallerId");
const QLatin1String typeKey("WidgetProperty_WidgetType");
const QLatin1String modalityKey("WidgetProperty_WidgetModality");
const QLatin1String independenceKey("WidgetProperty_WidgetIndependenceMode");
const QLatin1String byCallerKey("WidgetProperty_HandleResultByCaller");
const QLatin1String argsKey("WidgetProperty_WidgetArgs");
const QLatin1String fieldsKey("WidgetProperty_WidgetCharacteristicFieldList");
const QLatin1String extMapKey("WidgetProperty_ExtMap");

} // namespace

QJsonObject widgetPropertyToJson(const WidgetProperty &property)
{
    return {
        {widgetIdKey, property.WidgetId},
        {ownerIdKey, property.OwnerId},
        {callerIdKey, property.CallerId},
        {typeKey, property.WidgetType},
        {modalityKey, property.WidgetModality},
        {independenceKey, property.WidgetIndependenceMode},
        {byCallerKey, property.HandleResultByCaller},
        {argsKey, property.WidgetArgs},
        {fieldsKey, QJsonArray::fromStringList(property.WidgetCharacteristicFieldList)},
        {extMapKey, QJsonObject::fromVariantMap(property.ExtMap)},
    };
}

WidgetProperty widgetPropertyFromJson(const QJsonObject &json)
{
    WidgetProperty property;
    property.WidgetId = json[widgetIdKey].toString();
    property.OwnerId = json[ownerIdKey].toString();
    property.CallerId = json[callerIdKey].toString();
    // The cast keeps whatever number arrives, 0 for a missing key; isWidgetTypeValid tells whether
    // it is a usable type.
    property.WidgetType = WidgetTypeDef::Type(json[typeKey].toInt());
    property.WidgetModality = json[modalityKey].toInt();
    property.WidgetIndependenceMode = json[independenceKey].toInt();
    property.HandleResultByCaller = json[byCallerKey].toBool();
    property.WidgetArgs = json[argsKey].toObject();
    // By way of QVariant a number in the list, such as 7, becomes the text "7";
    // QJsonValue::toString would give an empty string.
    for (const QVariant &field : json[fieldsKey].toArray().toVariantList())
        property.WidgetCharacteristicFieldList.append(field.toString());
    property.ExtMap = json[extMapKey].toObject().toVariantMap();
    return property;
}

ShowWidgetArg showWidgetArgFromProperty(const WidgetProperty &property)
{
    // Matched by position, so the order must follow ShowWidgetArg. The widget, owner and caller
    // ids are left out, which is why queryCanShowWidget passes the widget id beside the result.
    return {property.WidgetType,
            property.WidgetModality,
            property.WidgetIndependenceMode,
            property.HandleResultByCaller,
            property.WidgetArgs,
            property.WidgetCharacteristicFieldList,
            property.ExtMap};
}

bool matchOnFields(const WidgetProperty &a, const WidgetProperty &b)
{
    // Each side brings its own field list, so requests with equal arguments still differ when they
    // name different fields.
    return KCloudModuleUtil::isJsonEqualOnFields(a.WidgetArgs, a.WidgetCharacteristicFieldList,
                                                 b.WidgetArgs, b.WidgetCharacteristicFieldList);
}

} // namespace KNuvCloudWidgetsDef
