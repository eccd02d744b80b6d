/*
 * Answers the calls that a page's script makes to the client: it looks up skin values and icons,
 * reports version and features, and tells the page when the skin changes. A call reads its
 * arguments from a KxWebViewJSContext and leaves its result or error in the same object. The free
 * functions at the end decide whether a page may act for the user, and turn the lengths it asks
 * for into a size that fits the window's screen.
 */
#include "core/web_js_api.h"

#include "core/file_icons.h"
#include "core/log.h"
#include "core/skin.h"
#include "core/web_theme_values.h"
#include "core/widgets/screen_keeper.h"

#include <ozmlite/app/json_helper.h>
#include <ozmlite/web/skin_image_scheme_handler.h>
#include <ozmlite/web/standard_handlers.h>
#include <ozmlite/web/web_engine.h>
#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_style.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>
#include <QWidget>

#include <cmath>

using namespace KCloudModuleUtil;

namespace {

enum class IconKind { Skin, FileType };

// A page's default for a feature: a text is off only as "", "0" or "false", spelt so; QVariant
// would also take "False", and round a fraction to zero.
bool isOn(const QVariant &value)
{
    switch (value.type()) {
    case QVariant::String:
        return !QStringList{"", "0", "false"}.contains(value.toString());
    case QVariant::Double:
        return value.toDouble() != 0;
    // Integers are on unless zero. An invalid variant, a list or a map has no boolean form in
    // QVariant and so counts as off.
    default:
        return value.toBool();
    }
}

KSkinImageSchemeHandler *sharedSchemeHandler()
{
    // One handler serves all containers. The application object is its parent and destroys it, so
    // the first call must come after that object exists.
    static auto *handler = new KSkinImageSchemeHandler(fileListTypeIcon, qApp);
    return handler;
}

// Maps each requested name to an entry, so a name asked for twice keeps only its last entry. An
// icon's own "themeArea" beats the call's, which beats "defaultThemeArea". A skin icon "open" of
// 16 by 16 with no area given gets the segments icon, defaultThemeArea, 16, 16, open, false.
QJsonObject iconEntries(const KxWebViewJSContext &context, IconKind kind)
{
    const bool isFileIcon = kind == IconKind::FileType;
    QString commonArea = context.getValue("themeArea").toString();
    if (commonArea.isEmpty())
        commonArea = "defaultThemeArea";

    QJsonObject entries;
    for (const QVariant &element : context.getArray("icons")) {
        const QVariantMap request = element.toMap();
        const QString name = request["name"].toString();
        const QString area = request["themeArea"].toString();
        const QIcon icon = isFileIcon ? fileListTypeIcon(name) : KDrawHelper::loadIcon(name);

        QJsonObject entry;
        // The icon is loaded here only to learn whether it has an image; the page fetches the
        // picture later by its path. A name without one still gets an entry, but an empty one.
        if (!icon.availableSizes().isEmpty()) {
            entry["path"] = skinImagePath(
                {"icon", area.isEmpty() ? commonArea : area, request["width"].toString(),
                 request["height"].toString(), name, isFileIcon ? "true" : "false"});
        }
        entries.insert(name, entry);
    }
    return entries;
}

} // namespace

KNuvCloudWebJsApi::KNuvCloudWebJsApi(QObject *parent, KxWebViewJsApiRunner *container)
    : KxWebViewAsynJSObject(parent, container)
{
    // Pages can load the paths from getSkinIcon and getFileIcon only in a view that knows this
    // scheme. Without a container the object still follows skin changes.
    if (container)
        container->addCustomScheme({skinImageScheme, {}, sharedSchemeHandler()});
    connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, this,
            &KNuvCloudWebJsApi::onSkinChanged);
}

void KNuvCloudWebJsApi::getCurSkin(KxWebViewJSContext &context)
{
    const QString themeClass = context.getValue("component").toString();
    if (themeClass.isEmpty())
        return context.setError("className is empty");
    if (!KDrawHelper::hasThemeClass(themeClass))
        return context.setError("className not found");

    // "tags" maps a kind of value to a list of property names. For {"color": ["text"]} the answer
    // holds {"color": [{"text": {...}}]}, in the order asked; a property that the theme lacks
    // still appears, with an empty object.
    const QVariantMap requested = context.getValue("tags").toMap();
    QJsonObject tags;
    for (auto tag = requested.begin(); tag != requested.end(); ++tag) {
        QJsonArray values;
        for (const QVariant &name : tag->toList()) {
            const QString property = name.toString();
            values.append(
                QJsonObject{{property, themeValueForPage(tag.key(), themeClass, property)}});
        }
        tags.insert(tag.key(), values);
    }
    context.setResult("data", QJsonObject{{"component", themeClass}, {"tags", tags}});
}

void KNuvCloudWebJsApi::getSkinIcon(KxWebViewJSContext &context)
{
    context.setResult("data", iconEntries(context, IconKind::Skin));
}

void KNuvCloudWebJsApi::getFileIcon(KxWebViewJSContext &context)
{
    context.setResult("data", iconEntries(context, IconKind::FileType));
}

void KNuvCloudWebJsApi::getCurrentSkinName(KxWebViewJSContext &context)
{
    const QString skinName = KNuvCloudSkin::instance()->currentSkinName();
    context.setResult("data", QJsonObject{{g_str_callstatus, g_str_ok}, {"skinName", skinName}});
}

void KNuvCloudWebJsApi::getClientVersion(KxWebViewJSContext &context)
{
    context.setOk();
    context.setResult("clientVersion", clientVersion);
}

// The client overrides no feature, so each keeps the default that the page sent.
void KNuvCloudWebJsApi::getNuvCloudFeatures(KxWebViewJSContext &context)
{
    const QVariantMap defaults = parseContextArgs(context, true);
    QJsonObject features;
    for (auto feature = defaults.begin(); feature != defaults.end(); ++feature) {
        // Defaults of {"a": 1, "b": "0"} come back as a true and b false.
        features.insert(feature.key(), isOn(*feature));
    }
    context.setOk();
    context.setResult("features", features);
}

void KNuvCloudWebJsApi::onSkinChanged()
{
    // The event carries no skin data, so a page has to ask again for the name, values and icons it
    // uses.
    pushEvent("event.skin.change",
              JsonHelper::convertQJsonToString({{g_str_callstatus, g_str_ok}}));
}

void KNuvCloudWebJsApi::pushEvent(const QString &event, const QString &json)
{
    if (KxJSApiEventHandler *events = eventHandler())
        events->broadcastEventToCurrentWebview(event, json);
}

namespace KCloudModuleUtil {

bool isCallFromTrustedPage(const KxWebViewJSContext &context)
{
    return ozmlite::isTrustedPage(context.pageUrl());
}

// To be called before the caller does anything for the page. After false the context already holds
// its error, so the caller only has to return.
bool admitTrustedCall(KxWebViewJSContext &context, const QString &method)
{
    if (isCallFromTrustedPage(context))
        return true;
    context.setError("JumpeExtrenalOperationVaild=false");
    writeModuleLog(QString("%1(return, reason=JumpeExtrenalOperationVaild is false)").arg(method));
    return false;
}

QSize availableScreenSize(const QWidget *window)
{
    const QScreen *screen =
        window ? ScreenKeeper::screenOf(window) : QGuiApplication::primaryScreen();
    // Without any screen the answer is Qt's largest widget size, which in effect sets no limit.
    return screen ? ScreenKeeper::usableGeometry(screen).size()
                  : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

std::optional<int> requestedLength(const QVariant &value, int limit)
{
    // A text such as "300" counts as a number too. The finite test is needed because NaN would
    // pass the comparison with 1. The cut is made in double, before the conversion, since
    // converting a value too large for int is undefined: 1e12 with a limit of 1280 gives 1280,
    // 100.9 gives 100, and 0.5 gives nothing.
    bool isNumber = false;
    const double length = value.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(length) || length < 1 || limit < 1)
        return std::nullopt;
    return int(std::min(length, double(limit)));
}

std::optional<QSize> requestedSize(const KxWebViewJSContext &context, const QWidget *window)
{
    // Width and height are cut separately, so an oversized request may lose its proportions.
    const QSize room = screenRoom(window);
    const auto width = requestedLength(context.getValue("width"), room.width());
    const auto height = requestedLength(context.getValue("height"), room.height());
    if (!width || !height)
        return std::nullopt;
    return QSize(*width, *height);
}

QSize screenRoom(const QWidget *window)
{
    const QSize available = availableScreenSize(window);
    // This is the number of pixels in one device-independent unit. At 1.5, a width of 1920 pixels
    // gives room for 1280; fractions are dropped so that the room never exceeds the screen.
    const qreal scale = KLiteStyle::dpiScaled(1);
    return {int(available.width() / scale), int(available.height() / scale)};
}

} // namespace KCloudModuleUtil
