#include "usagereport/entry_point.h"

#include "core/conversions.h"
#include "share/common/type_tables.h"
#include "usagereport/event_values.h"

namespace ShareDataCollectEvents {
namespace {

using Names = QHash<QString, QString>;

struct EntryPoint
{
    QString position;
    QString popup;
    QString comp;
    bool outside = false;
};

// An "appName" is the caller, optionally followed by ":" and a place within it.
struct Caller
{
    explicit Caller(const QJsonObject &widgetArgs)
    {
        const QStringList parts = widgetArgs["appName"].toString().split(':', Qt::SkipEmptyParts);
        name = parts.value(0);
        place = parts.size() == 2 ? parts[1] : QString();
    }

    QString name;
    QString place;
};

// The position that one event reports for each caller outside the suite, each place in a document
// application, and each click source of the start page.
struct Positions
{
    Names outside;
    Names inDocument;
    Names onStartPage;
};

constexpr char startPage[] = "duviduzez";

const Positions cooperaterPositions{
    {{"cloudDiskRClick", "outside_disk"},
     {"fileRClick", "outside_other"},
     {"SystemSharePanel", "SystemSharePanel"},
     {"zeph", "outside_disk"},
     {"", "outside_other"}},
    {{"", "comp"},
     {"topRightShare", "comp"},
     {"StartMenu", "comp_more"},
     {"TabRClickMenu", "comp_filetag"},
     {"dockContainer", "comp_dockcontainer"}},
    {{"kcorvane_menu", "list_more"},
     {"kcorvane_filelist", "list"},
     {"kcorvane_detailpanel", "list_detail"}},
};

const Positions newSettingPositions{
    {{"cloudDiskRClick", "outside_disk"},
     {"fileRClick", "outside_desk"},
     {"SystemSharePanel", "SystemSharePanel"}},
    {{"", "comp"},
     {"topRightShare", "comp"},
     {"TabRClickMenu", "comp_more"},
     {"FileStatePanel", "comp_filetag"},
     {"dockContainer", "comp_dockcontainer"}},
    {{"kstartpage_menu", "list_more"}, {"recent_filelist", "list"}, {"detailpanel", "list_detail"}},
};

const Names resultOutsidePositions{
    {"fileRClick", "outside_other"},
    {"SystemSharePanel", "SystemSharePanel"},
    {"nuvdriveRClick", "outside_disk"},
    {"zeph", "outside_disk"},
};

const Names fileListPositions{
    {"filelist", "list"},
    {"menu|invite_member", "list_more"},
    {"right_sidebar_share", "list_detail"},
};

const Names submenuClickPositions{
    {"StartSubMenu", "comp_more_submenu"},
    {"TabShareViewEdit", "comp_filetag_submenu"},
    {"TurnToOnlineDocument", "comp_more_convertmarlo"},
};

const Names newSettingEntrances{
    {"accesspanel_starlist", "Tags"},          {"accesspanel_yundoc", "Mine"},
    {"accesspanel_sharelist", "Team Sharing"}, {"accesspanel_recentlist", "Latest"},
    {"accesspanel_device", "Device"},          {"comp", "comp"},
};

EntryPoint outsideEntry(const QString &position)
{
    return {position, "outside_popup", "null", true};
}

bool isFlowChart(const QJsonObject &args)
{
    return appTypeOfSuffix(suffixOf(args["fileName"])) == "flow";
}

QString clickSourceInExtData(const QJsonObject &widgetArgs)
{
    const QJsonObject extData =
        KCloudModuleUtil::stringToJsonObject(widgetArgs["extData"].toString());
    return clickSourceOf(extData["CommonUploadToCloudSource"].toString());
}

QString cooperaterClickSource(const QJsonObject &widgetArgs)
{
    if (widgetArgs["extData"].isString())
        return clickSourceInExtData(widgetArgs);

    // Only an object with no other member leaves a known source.
    QString source = widgetArgs["CommonUploadToCloudSource"].toString();
    if (!source.contains("clickSource"))
        return {};
    return source.remove(R"({"clickSource":")").remove(R"("})");
}

std::optional<EntryPoint> findEntry(const QJsonObject &widgetArgs, const Positions &positions,
                                    const QString &clickSource)
{
    const Caller caller(widgetArgs);
    if (isDocumentApp(caller.name))
        return EntryPoint{positions.inDocument.value(caller.place), "drop_down_panel", caller.name};
    if (caller.name == startPage)
        return EntryPoint{positions.onStartPage.value(clickSource), "dialog_popup", "null"};
    if (caller.name.isEmpty() && isFlowChart(widgetArgs))
        return EntryPoint{"comp", "drop_down_panel", "fp"};
    if (positions.outside.contains(caller.name))
        return outsideEntry(positions.outside.value(caller.name));
    return std::nullopt;
}

EventParams toParams(const EntryPoint &entry, const QString &entrance)
{
    EventParams params{{"position", entry.position},
                       {"isoutside", flagText(entry.outside)},
                       {"popup", entry.popup},
                       {"comp", entry.comp}};
    if (entry.outside || !entrance.isEmpty())
        params["entrance"] = entry.outside ? "outside" : entrance;
    return params;
}

} // namespace

EventParams cooperaterEntryPoint(const QJsonObject &widgetArgs, const QString &action)
{
    const Caller caller(widgetArgs);
    const QString listPosition = widgetArgs["position"].toString();
    QString entrance = widgetArgs["entrance"].toString();

    EntryPoint entry{fileListPositions.value(listPosition), "outside_popup", "null"};
    if (listPosition.isEmpty()) {
        entry = findEntry(widgetArgs, cooperaterPositions, cooperaterClickSource(widgetArgs))
                    .value_or(EntryPoint());
    }
    if (listPosition.isEmpty() && isDocumentApp(caller.name)) {
        const bool onFileTag = caller.place == "filetagattribute_share"
            || caller.place == "filetagattribute_convertonlinefile";
        entrance = onFileTag ? caller.place : "comp";
        if (action == "click" && submenuClickPositions.contains(caller.place))
            entry = {submenuClickPositions.value(caller.place), {}, entry.comp};
    }

    const QString comp = compFromSuffix(entry.comp, suffixOf(widgetArgs["fileName"]));
    if (!comp.isEmpty())
        entry.comp = comp;
    return toParams(entry, entrance.isEmpty() ? "Search" : entrance);
}

EventParams newSettingEntryPoint(const QJsonObject &widgetArgs)
{
    const EntryPoint entry =
        findEntry(widgetArgs, newSettingPositions, clickSourceInExtData(widgetArgs))
            .value_or(outsideEntry("outside_other"));
    return toParams(entry, newSettingEntrances.value(widgetArgs["entrance"].toString()));
}

QString cooperateResultPosition(const QJsonObject &args)
{
    const QString appName = args["appName"].toString();
    if (appName.isEmpty())
        return isFlowChart(args) ? "comp" : "outside_other";
    if (appName == startPage) {
        const QString source = clickSourceOf(args["CommonUploadToCloudSource"].toString());
        return cooperaterPositions.onStartPage.value(source, "list_more");
    }
    if (isDocumentApp(appName)) {
        const QString place = args["subSource"].toString().split(':', Qt::SkipEmptyParts).value(2);
        return cooperaterPositions.inDocument.value(place, "comp");
    }
    return resultOutsidePositions.value(appName, "comp");
}

QString compFromSuffix(const QString &comp, const QString &suffix)
{
    return comp.isEmpty() || comp == "null" ? KNuvShare::getAppNameBySuffix(suffix) : QString();
}

} // namespace ShareDataCollectEvents
