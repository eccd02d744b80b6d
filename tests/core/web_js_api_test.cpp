#include "core/web_js_api.h"
#include "support/web_page.h"

#include <ozmlite/web/web_view_container.h>
#include <ozmlite/widgets/lite_skin.h>

#include <QJsonArray>

namespace {

constexpr char theme[] = R"({"Sample": {
    "tint": "#80ff0000",
    "title": {"size": 18, "bold": true},
    "gap": 6,
    "mark": {"image": "close"},
    "bar": {"gradient": {"start": [0, 0], "finalStop": [1, 0.5], "stops": [[0.25, "#0000ff"]]}},
    "glow": {"gradient": {"center": [0.5, 0.5], "radius": 2, "stops": [[1, "#0000ff"]]}},
    "dial": {"gradient": {"center": [0, 1], "angle": 90, "stops": [[1, "#0000ff"]]}}
}})";

class WebJsApi : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *container = new KxWebViewContainer(&window, "test");
        container->setJavaScriptObject("clientAPI", new KNuvCloudWebJsApi(&window, container));
        KLiteSkin::instance()->addSubTheme("test",
                                           QFileInfo(writeFile("theme/a.json", theme)).path());
        container->createBrowser(writeFile("page.html", "<p id=loaded>"));
        ASSERT_TRUE(waitForScript(&window, "loaded"));
    }

    // 0 when the image does not load.
    int imageWidth(const QString &path)
    {
        return runScript(&window,
                         QString(R"(new Promise(done => {
            const image = new Image();
            image.onload = image.onerror = () => done(image.naturalWidth);
            image.src = '%1';
        }))")
                             .arg(path))
            .toInt(-1);
    }

    QWidget window;
};

TEST_F(WebJsApi, AnswersEachMethod)
{
    const struct
    {
        const char *method;
        QByteArray arguments;
        QByteArray answer;
    } cases[] = {
        {"getClientVersion", "{}", R"({"callstatus": "ok", "clientVersion": "1.0.1"})"},
        {"getCurrentSkinName", "{}", R"({"data": {"callstatus": "ok", "skinName": "light"}})"},
        {"getNuvCloudFeatures", R"({"a": 1, "b": "false", "c": 0.25, "d": "0", "e": "yes"})",
         R"({"callstatus": "ok",
             "features": {"a": true, "b": false, "c": true, "d": false, "e": true}})"},
        // Only these three texts are off, spelt as they are.
        {"getNuvCloudFeatures",
         R"({"a": "False", "b": "FALSE", "c": "no", "d": "1", "e": "", "f": "0", "g": "false",
             "h": false, "i": 0, "j": null})",
         R"({"callstatus": "ok", "features": {"a": true, "b": true, "c": true, "d": true,
             "e": false, "f": false, "g": false, "h": false, "i": false, "j": false}})"},
        {"getCurSkin", "{}", R"({"callstatus": "error", "errormsg": "className is empty"})"},
        {"getCurSkin", R"({"component": "Nothing"})",
         R"({"callstatus": "error", "errormsg": "className not found"})"},
        {"getCurSkin", R"({"component": "Sample"})",
         R"({"data": {"component": "Sample", "tags": {}}})"},
        {"getSkinIcon", R"({"icons": []})", R"({"data": {}})"},
        {"getSkinIcon",
         R"({"icons": [{"name": "close", "width": 16, "height": 20}, {"name": "nothing"}]})",
         R"({"data": {"close": {"path": "skinimg://skin/icon/defaultThemeArea/16/20/close/false"},
                      "nothing": {}}})"},
        {"getFileIcon",
         R"({"themeArea": "all", "icons": [{"name": "pdf"}, {"name": "x", "themeArea": "own"}]})",
         R"({"data": {"pdf": {"path": "skinimg://skin/icon/all///pdf/true"},
                      "x": {"path": "skinimg://skin/icon/own///x/true"}}})"},
    };
    for (const auto &[method, arguments, answer] : cases)
        EXPECT_EQ(callBridge(&window, method, json(arguments)), json(answer)) << method;
}

TEST_F(WebJsApi, DescribesEachKindOfThemeValue)
{
    const QJsonObject answer = callBridge(&window, "getCurSkin", json(R"({"component": "Sample",
        "tags": {"color": ["tint", "none"], "font": ["title", "none"], "hint": ["gap", "none"],
                 "image": ["mark", "none"], "linearGradient": ["bar", "none"],
                 "radialGradient": ["glow"], "conicalGradient": ["dial"], "other": ["tint"]}})"));

    EXPECT_EQ(answer["data"]["tags"].toObject(), json(R"json({
        "color": [{"tint": {"value": "rgba(255,0,0,0.501961)"}}, {"none": {}}],
        "font": [{"title": {"weight": "75", "pixelSize": "18", "pointSizeF": "-1"}}, {"none": {}}],
        "hint": [{"gap": {"value": "6"}}, {"none": {}}],
        "image": [{"mark": {"path": "skinimg://skin/prop/Sample/mark"}}, {"none": {}}],
        "linearGradient": [{"bar": {
            "type": "LinearGradient", "spread": "PadSpread", "coordinateMode": "ObjectBoundingMode",
            "start": {"x": 0, "y": 0}, "finalStop": {"x": 1, "y": 0.5},
            "stops": [{"color": "rgba(0,0,255,1)", "position": "0.25"}]}}, {"none": {}}],
        "radialGradient": [{"glow": {
            "type": "RadialGradient", "spread": "PadSpread", "coordinateMode": "ObjectBoundingMode",
            "center": {"x": 0.5, "y": 0.5}, "focalPoint": {"x": 0.5, "y": 0.5}, "radius": 2,
            "stops": [{"color": "rgba(0,0,255,1)", "position": "1"}]}}],
        "conicalGradient": [{"dial": {
            "type": "ConicalGradient", "spread": "PadSpread",
            "coordinateMode": "ObjectBoundingMode", "center": {"x": 0, "y": 1}, "angle": 90,
            "stops": [{"color": "rgba(0,0,255,1)", "position": "1"}]}}],
        "other": [{"tint": {}}]})json"));
}

TEST_F(WebJsApi, SkinImagesRenderButFilesDoNot)
{
    EXPECT_EQ(imageWidth("skinimg://skin/icon/area/40/40/close/false"), 40);
    EXPECT_EQ(imageWidth("skinimg://skin/icon/area/32/32/docx/true"), 32);
    EXPECT_EQ(imageWidth("skinimg://skin/icon/area/99999/99999/close/false"), 1024);
    EXPECT_GT(imageWidth("skinimg://skin/icon/area///close/false"), 0);
    EXPECT_GT(imageWidth("skinimg://skin/prop/Sample/mark"), 0);

    const QString file = writeFile("secret.svg", "<svg width='8' height='8'/>");
    EXPECT_EQ(
        imageWidth("skinimg://skin/icon/area/8/8/" + file.toUtf8().toPercentEncoding() + "/false"),
        0);
    EXPECT_EQ(imageWidth("skinimg://skin"), 0);
}

TEST_F(WebJsApi, ChangeOfSkinPushesOneEvent)
{
    runScript(&window, "window.got = [], clientAPI.on('event.skin.change', got.push.bind(got))");
    callBridge(&window, "getClientVersion");
    KLiteSkin::instance()->setSkin("dark");

    EXPECT_EQ(callBridge(&window, "getCurrentSkinName").value("data")["skinName"], "dark");
    EXPECT_EQ(runScript(&window, "got"), QJsonArray{json(R"({"callstatus": "ok"})")});
}

} // namespace
