/*
 * Turns what happens to the share dialog's pages and guide tip into parameter lists for
 * postEvent(), narrowing app names to the values the guide events use.
 */
#include "usagereport/page_events.h"

#include "usagereport/event_values.h"

namespace ShareDataCollectEvents {
namespace {

QString guideAppType(const QString &appName)
{
    // fp is let through beside the document apps, and other names share one value.
    return isDocumentApp(appName) || appName == "fp" ? appName : "other";
}

} // namespace

void reportShareFileOpen()
{
    postEvent("share_file_open", {{"action", "show"}});
}

void reportShareFilePopupProcess(int loadTime, const QString &pageKind, const QString &process,
                                 const QString &result, const QString &error)
{
    postEvent("share_file_popupprocess",
              {{"process", process},
               {"loadtime", QString::number(loadTime)},
               {"result", result},
               {"error", error},
               {"type", pageKind}});
}

void reportShareFileClose(const QString &process, int leaveTime)
{
    EventParams params{{"process", process}};
    // For other processes the key is left out instead of sent as 0, so leaveTime is ignored there.
    if (process == "cef_loading" || process == "marlo_loading")
        params["leavetime"] = QString::number(leaveTime);
    postEvent("share_file_close", params);
}

void reportShareFileGuideShow(const QString &appName)
{
    postEvent("share_file_guide_show", {{"show", "showtips"}, {"apptype", guideAppType(appName)}});
}

void reportShareFileGuideClick(const QString &appName, const QString &clickOn)
{
    // Only a click maps these two names to fp; the show event for otl gives otl or other.
    const bool outline = appName == "otl" || appName == "motl";
    postEvent("share_file_guide_click",
              {{"clickon", clickOn}, {"apptype", outline ? "fp" : guideAppType(appName)}});
}

} // namespace ShareDataCollectEvents
