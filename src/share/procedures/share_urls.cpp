/*
 * Adds query items to the addresses of the share pages. The public builders collect name and value
 * pairs from JSON and from the skin, user and certification singletons; withItemsAndTrace appends
 * the timing trace if one is running, and withItems does the merging and the encoding. Helpers
 * that have nothing to say return an empty item, which withItems drops, so the builders need no
 * checks of their own.
 */
#include "share/procedures/share_urls.h"

#include "core/page_browser.h"
#include "core/skin.h"
#include "share/common/json_ids.h"
#include "share/procedures/certification_cache.h"
#include "usagereport/open_pane_timing_collector.h"
#include "zephclient/service_call.h"

#include <ozmlite/app/file_filter.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QUrlQuery>

using namespace KNuvShare;

namespace {

using QueryItem = QPair<QString, QString>;
using QueryItems = QList<QueryItem>;

// Replacing an item moves it to the end: "a=1&b=2" with a set to 3 becomes "b=2&a=3". An item with
// an empty value is skipped before the removal, so one of that name already in the address stays.
QString withItems(const QString &address, const QueryItems &items, QUrl::FormattingOptions format)
{
    QUrl url(address);
    if (!url.isValid())
        return {};
    QUrlQuery query(url);
    for (const auto &[name, value] : items) {
        if (name.isEmpty() || value.isEmpty())
            continue;
        query.removeAllQueryItems(name);
        query.addQueryItem(name, value);
    }
    url.setQuery(query);
    return url.toString(format);
}

// A start time of 0 or an empty trace id means that no trace is running, and then none of the four
// items is added. The trace comes last, so it wins over equal names in the list.
QString withItemsAndTrace(const QString &address, QueryItems items)
{
    const KOpenPaneTimingCollector *trace = KOpenPaneTimingCollector::instance();
    if (trace->startTime() != 0 && !trace->traceId().isEmpty()) {
        items += QueryItems{{"startTime", QString::number(trace->startTime())},
                            {"traceId", trace->traceId()},
                            {"interruptTime", QString::number(trace->interruptTime())},
                            {"alreadyShared", trace->isAlreadyShared() ? "1" : "0"}};
    }
    return withItems(address, items, QUrl::FullyEncoded);
}

// Gives the application name for the file's suffix, or the bare suffix if there is none. Without a
// file filter the item is empty and gets dropped.
QueryItem typeItem(const QJsonValue &fileName)
{
    if (!KFileFilter::instance())
        return {};
    const QString suffix = QFileInfo(fileName.toString()).suffix();
    const QString application = ozmlite::getAppNameBySuffix(suffix);
    return {"type", application.isEmpty() ? suffix : application};
}

QueryItem themeItem()
{
    return {"theme", KNuvCloudSkin::instance()->currentSkinName()};
}

QueryItem userItem()
{
    return {"userid", KZephUtil::instance()->getUserId()};
}

QueryItem certificationItem()
{
    return {"isCertification", flagText(KCertificationCache::instance()->get().isCertified())};
}

// Entries without "user_id" are skipped. If no id is left, the joined text is empty and "users" is
// not added.
QueryItem usersItem(const QJsonArray &users)
{
    QStringList ids;
    for (const QJsonValue &user : users) {
        if (!user["user_id"].isUndefined())
            ids << idText(user["user_id"]);
    }
    return {"users", ids.join(',')};
}

} // namespace

QString getOnlineDocsBaseUrl()
{
    return KCloudModuleUtil::getDomainUrl("marlo");
}

QString setUrlQueryItem(const QString &url, const QString &key, const QString &value)
{
    return withItems(url, {{key, value}}, QUrl::PrettyDecoded);
}

QString appendShareTraceQueryItems(const QString &url)
{
    return withItemsAndTrace(url, {});
}

QString appendShareFileQueryItems(const QString &url, const QJsonObject &data)
{
    // toString() gives an empty text for a JSON number, so an id that is not a text leads to no
    // item.
    return withItemsAndTrace(url,
                             {{"fileid", data["fileId"].toString()},
                              {"groupid", data["groupId"].toString()},
                              {"users", data["users"].toString()},
                              {"corpid", data["corpid"].toString()},
                              themeItem(),
                              {"sharePermission", data["sharePermission"].toString()},
                              typeItem(data["fileName"]),
                              userItem(),
                              certificationItem()});
}

QString appendShareMetadataQueryItems(const QString &url, const QJsonObject &data)
{
    const QJsonObject metadata = data["metadata"].toObject();
    const QJsonObject file = metadata["fileinfo"].toObject();
    const QJsonObject group = metadata["groupinfo"].toObject();

    QueryItems items;
    if (!file.isEmpty())
        items << QueryItem("fileid", idTextOrZero(file["fileid"])) << typeItem(file["fname"]);
    // The group's items need the "fileinfo" key too, though its object may be empty.
    if (metadata.contains("fileinfo") && !group.isEmpty()) {
        items << QueryItem("groupid", idTextOrZero(group["groupid"]))
              << QueryItem("corpid", idTextOrZero(group["corpid"]));
    }
    items << userItem() << usersItem(data["collaborator"]["data"]["users"].toArray()) << themeItem()
          << certificationItem();
    return withItemsAndTrace(url, items);
}
