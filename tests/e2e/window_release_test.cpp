/*
 * Shows a send-file window or a router widget, closes it by request or as a user would, and checks
 * that its widgets are destroyed and that no top-level widget or native window stays. Both the
 * building and the checking happen in the test's own process: on one road it shows the window for
 * itself, on the other a caller process asks for it through the server process. The fixture brings
 * up the server before the proxy and waits for an answer, so a case starts with this process known
 * to the server.
 */
#include "support/fixture.h"
#include "support/host_process.h"
#include "support/library.h"
#include "support/page_server.h"
#include "support/sync_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <optional>

using namespace KNuvCloudWidgetsGlobalDef;

namespace {

enum class Road { InProcess, ThroughServer };
enum class Closer { Service, User };

struct ReleaseCase
{
    const char *name;
    // Used as a number in two places: request() casts it to the proxy's type, and the caller
    // process gets it as it stands in JSON. The test also takes 6 to mean that a separate host
    // stands behind the shown widget.
    int type;
    // The extension map; "$FILE" stands for a local document.
    const char *ext;
    // The window that the user sees and closes.
    const char *shownClass;
    Closer closer;
};

constexpr char sendFile[] = R"({"fileName": "plan.docx", "filePath": "$FILE"})";
// The value of "args" is JSON text inside a string, hence the inner escapes: parsing the map once
// leaves the text {"groupid": "20"}, not an object.
constexpr char routerAction[] =
    R"({"action": "CreateTeam", "args": "{\"groupid\": \"20\"}", "source": "test"})";

const ReleaseCase releaseCases[] = {
    {"SendFileClosedByTheService", 8, sendFile, "KSendFileWindow", Closer::Service},
    {"SendFileClosedByItsUser", 8, sendFile, "KSendFileWindow", Closer::User},
    {"RouterClosedByTheService", 6, routerAction, "JsEnvirionment::KJsRouterWebWidget",
     Closer::Service},
    {"RouterWidgetClosedByItsUser", 6, routerAction, "JsEnvirionment::KJsRouterWebWidget",
     Closer::User},
};

// Matches by class name, subclasses included, so the classes need not be declared here. Null means
// that there is none yet, which the wait in the test relies on.
QWidget *topLevelOf(const char *className)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits(className))
            return widget;
    }
    return nullptr;
}

QWindowList visibleNativeWindows()
{
    QWindowList windows = QGuiApplication::allWindows();
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [](const QWindow *window) { return !window->isVisible(); }),
                  windows.end());
    return windows;
}

// The button may sit at any depth below the widget. A widget without a KLiteCloseButton gets the
// Escape key instead.
void closeAsTheUser(QWidget *shown)
{
    const QList<QAbstractButton *> buttons = shown->findChildren<QAbstractButton *>();
    const auto closeButton = std::find_if(buttons.begin(), buttons.end(), [](QObject *button) {
        return button->inherits("KLiteCloseButton");
    });
    if (closeButton != buttons.end())
        (*closeButton)->click();
    else
        QTest::keyClick(shown, Qt::Key_Escape);
}

// Another process serves, and has this one build what a third asks for through it.
class WindowRelease : public testing::TestWithParam<std::tuple<ReleaseCase, Road>>
{
protected:
    WindowRelease()
    {
        configureHost("preloadWebEngine", false);
        QByteArray rules;
        for (const char *type :
             {"KNuvCloudWidgetType_JsRouterHostWindow", "KNuvCloudWidgetType_SendFileWindow"}) {
            rules += QByteArray("[") + type + "]\n"
                + "Default\\level=10\nDefault\\allowShowOuterWidget=true\n"
                + "suite\\level=20\nsuite\\allowShowWidgetByOuter=true\n";
        }
        HostProcess::installRules(rules);
        server.emplace("server");
        proxy = createProxyFromLibrary("suite");
        // An answer of the server means that it knows this process's proxy.
        bool answered = false;
        proxy->getIsExistWidget(WidgetTypeDef::KNuvCloudWidgetType_TestWindow,
                                WidgetProcessMode_ViaServer, [&](bool) { answered = true; });
        // ASSERT_TRUE would not compile in a constructor, since it returns a value-less result; a
        // timeout here is recorded and the test body still runs.
        EXPECT_TRUE(waitUntil([&] { return answered; }));
    }

    ShowWidgetArg request(const ReleaseCase &releaseCase)
    {
        const QByteArray ext = QByteArray(releaseCase.ext).replace("$FILE", document.toUtf8());
        ShowWidgetArg arg;
        arg.widgetType = WidgetTypeDef::Type(releaseCase.type);
        arg.extMap = json(ext).toVariantMap();
        return arg;
    }

    PageServer pages;
    SyncService service;
    const QString document = writeFile("documents/plan.docx");
    // Optional so that the process starts in the constructor's body, after the rules are
    // installed, and not with the members. On destruction the proxy goes first, then this process,
    // then the service and the pages.
    std::optional<HostProcess> server;
    std::unique_ptr<KNuvCloudWidgetsProxyBase> proxy;
};

TEST_P(WindowRelease, ClosedWindowIsGoneAndLeavesNoWindowBehind)
{
    const auto &[releaseCase, road] = GetParam();
    std::optional<HostProcess> caller;
    if (road == Road::InProcess) {
        proxy->showWidget(nullptr, WidgetProcessMode_InProcess, request(releaseCase));
    } else {
        caller.emplace();
        caller->show({{"type", releaseCase.type},
                      {"remote", true},
                      {"byCaller", true},
                      {"ext", QJsonObject::fromVariantMap(request(releaseCase).extMap)}});
    }

    // A widget has no native handle until its window is created, and exposure comes later still,
    // so each step is tested before the next is used.
    ASSERT_TRUE(waitUntil([&] {
        const QWidget *shown = topLevelOf(releaseCase.shownClass);
        return shown && shown->windowHandle() && shown->windowHandle()->isExposed();
    }));
    // These turn null when the widgets are destroyed, which is how the wait after the closing
    // tells a destroyed window from one that is merely hidden.
    const QPointer<QWidget> shown = topLevelOf(releaseCase.shownClass);
    const QPointer<QWidget> window =
        releaseCase.type == 6 ? topLevelOf("JsEnvirionment::KJsRouterHost") : shown.data();
    ASSERT_TRUE(window);
    // The router's host has nothing of its own on screen, beside the widget that its page opened.
    EXPECT_THAT(visibleNativeWindows(), testing::ElementsAre(shown->windowHandle()));

    if (releaseCase.closer == Closer::User)
        closeAsTheUser(shown);
    else if (road == Road::InProcess)
        proxy->closeWidget(WidgetTypeDef::Type(releaseCase.type), WidgetProcessMode_InProcess);
    else
        caller->send({{"op", "close"}, {"type", releaseCase.type}, {"remote", true}});

    EXPECT_TRUE(waitUntil([&] { return !window && !shown; }));
    EXPECT_TRUE(waitUntil([] { return QApplication::topLevelWidgets().isEmpty(); }))
        << QApplication::topLevelWidgets().value(0)->metaObject()->className();
    EXPECT_THAT(QGuiApplication::allWindows(), testing::IsEmpty());
    if (caller) {
        EXPECT_EQ(caller->takeEvent("closed")["type"], releaseCase.type);
    }
}

INSTANTIATE_TEST_SUITE_P(SendFileAndRouter, WindowRelease,
                         testing::Combine(testing::ValuesIn(releaseCases),
                                          testing::Values(Road::InProcess, Road::ThroughServer)),
                         [](const auto &info) {
                             // Four cases on two roads make eight tests, such as
                             // SendFileClosedByItsUserThroughTheServer. The test library wants
                             // these names unique and made of letters, digits and underscores.
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) == Road::InProcess
                                        ? "InProcess"
                                        : "ThroughTheServer");
                         });

} // namespace
