#include "e2e/every_window.h"

#include "support/web_page.h"

#include <pelo/profile.h>

#include <QApplication>
#include <QWindow>

using namespace KNuvCloudWidgetsGlobalDef;

namespace {

// The share dialog as the start page asks for it.
constexpr char sharedRequest[] = R"({"pageType": "Page_OpenShare", "opSource": "startpage",
    "showCollaborationWeb": true, "fileName": "plan.docx", "groupId": "20", "fileId": "$SHARED"})";
constexpr char unsharedRequest[] = R"({"pageType": "Page_OpenShare", "opSource": "startpage",
    "showCollaborationWeb": true, "fileName": "plan.docx", "groupId": "20",
    "fileId": "$UNSHARED"})";

// Classes that a request shows without being its window.
bool isBystander(const QWidget *widget)
{
    return widget->inherits("JsEnvirionment::KJsRouterHost")
        || widget->inherits("KNuvCloudModuleToast");
}

QWidget *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !isBystander(widget) && widget->width() > 1
            && widget->height() > 1)
            return widget;
    }
    return nullptr;
}

} // namespace

const WindowKind everyWindowKind[] = {
    {"TestWindow", 1, nullptr, "{}", "{}", R"({"value": "test"})", "Cloud module test window",
     true},
    {"ShareNewestShared", 2, "newest", sharedRequest, "{}", "{}", "Share", true},
    {"ShareNewestUnshared", 2, "newest", unsharedRequest, "{}", "{}", "Share", false},
    {"Share2023Shared", 2, "2023", sharedRequest, "{}", "{}", "Share", false},
    {"Share2023Unshared", 2, "2023", unsharedRequest, "{}", "{}", "Share", false},
    {"Share2022Shared", 2, "2022", sharedRequest, "{}", "{}", "Share", false},
    {"Share2022Unshared", 2, "2022", unsharedRequest, "{}", "{}", "Share", false},
    {"FolderSelectorSaveAs", 3, nullptr, "{}", R"({"operation": 1, "fileName": "a.docx"})", "{}",
     "Move To", true},
    {"FolderSelectorChooseFile", 3, nullptr, "{}", R"({"operation": 9})", "{}", "Choose a file",
     true},
    {"FolderSelectorChooseFolder", 3, nullptr, "{}", R"({"operation": 10})", "{}",
     "Choose a folder", true},
    {"AccessRecord", 4, nullptr, "{}", R"({"fileId": "$SHARED", "groupId": "20"})", "{}",
     "Access Record", true},
    {"Approval", 5, nullptr, R"({"fileId": "$SHARED"})", "{}", "{}",
     "Please restart the collaboration", true},
    {"RouterWidget", 6, nullptr,
     R"({"action": "CreateTeam", "args": "{\"groupid\": \"20\"}", "source": "test"})", "{}",
     nullptr, "Web widget", true, nullptr, true},
    {"RemovedNotice", 7, nullptr, R"({"nameList": ["plan.docx"], "typeList": [false]})", "{}", "{}",
     "NUV Cloud Disk", false},
    {"SendFile", 8, nullptr, R"({"fileName": "plan.docx", "filePath": "$FILE", "fileSize": 7})",
     "{}", "{}", "Send file", false},
    {"RetryPrompt", 9, nullptr, R"({"RemainingStorage": "5 GB", "Action": 32})", "{}", "{}",
     "Your NUV storage has enough room", false, R"({"action": "Accepted"})", true},
};
const size_t windowKindCount = std::size(everyWindowKind);

std::string windowKindName(const WindowKind &kind)
{
    return kind.name;
}

void EveryWindowTest::TearDown()
{
    if (HasFailure()) {
        for (const QJsonObject &line : pelo::profile::records("log"))
            std::puts(qPrintable(line["text"].toString().left(400)));
    }
    proxy.reset();
    // A share window may be kept for the next request.
    delete window;
    processPendingEvents();
}

void EveryWindowTest::prepare(const WindowKind &kind, const QString &skin, double scale)
{
    configureHost("skin", skin);
    configureHost("scale", scale);
    const QString generation = kind.generation ? kind.generation : "newest";
    if (generation != "newest") {
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
        configureHost("productSwitches/isSupportShareAndCooperation", generation == "2023");
    }
}

QWidget *EveryWindowTest::open(const WindowKind &kind)
{
    const QString document = writeFile("documents/plan.docx", "content");
    const QString shared =
        service.addFile({{"id", "1001"}, {"name", "plan.docx"}, {"link", QJsonObject()}});
    const QString unshared = service.addFile({{"id", "1002"}, {"name", "plan.docx"}});
    const auto fill = [&](const char *text) {
        return json(QByteArray(text)
                        .replace("$FILE", document.toUtf8())
                        .replace("$UNSHARED", unshared.toUtf8())
                        .replace("$SHARED", shared.toUtf8()));
    };

    proxy = createProxyFromLibrary();
    proxy->registerHandleWidgetCloseResultFunc(
        [this](auto, const QString &, const QJsonObject &, const QJsonObject &result) {
            results += result;
        });
    ShowWidgetArg arg;
    arg.widgetType = WidgetTypeDef::Type(kind.type);
    arg.widgetArgs = fill(kind.args);
    arg.extMap = fill(kind.ext).toVariantMap();
    if (kind.type == WidgetTypeDef::KNuvCloudWidgetType_JsRouterHostWindow)
        proxy->createWidget(nullptr, WidgetProcessMode_InProcess, arg);
    else
        proxy->showWidget(nullptr, WidgetProcessMode_InProcess, arg);

    const bool shown = waitUntil([&] {
        window = shownWindow();
        return window && window->windowHandle() && window->windowHandle()->isExposed();
    });
    return shown ? window.data() : nullptr;
}

bool EveryWindowTest::waitForPages(const WindowKind &kind) const
{
    const auto views = [this] {
        QList<QWidget *> shown;
        for (QWidget *view : window->findChildren<QWidget *>()) {
            if (view->inherits("KxWebView") && view->isVisibleTo(window))
                shown += view;
        }
        return shown;
    };
    if (kind.showsWebPage && !waitUntil([&] { return !views().isEmpty(); }))
        return false;
    for (QWidget *view : views()) {
        if (!waitForScript(view, "document.readyState === 'complete'"))
            return false;
    }
    return true;
}
