/*
 * Checks which proxy ends up with the window of a request, and what becomes of windows already
 * open. In Registry this process is the server and there are no rules; in Routing a separate
 * process serves, and Callers of different types compete under one set of rules. The Callers live
 * in this process, so their windows can be inspected directly, and the OwnerId of a window tells
 * which of them built it. A request that is taken over ends with an empty result, while a closed
 * window returns its arguments.
 */
#include "caller.h"
#include "support/host_process.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

QString ownerOf(const ProbeWindow *window)
{
    // With no window the id is empty, so a failed open shows up as a mismatch instead of a crash.
    return window ? window->getWidgetProperty().OwnerId : QString();
}

// Without rules. This process is the server.
class Registry : public WidgetServiceTest
{
protected:
    Caller caller;
};

TEST_F(Registry, ClosingOneFileLeavesTheOtherToBeFoundAndClosed)
{
    // QPointer turns null when the window is destroyed, which is what the wait below looks for.
    const QPointer<ProbeWindow> first = caller.open(fileRequest("1"));
    const QPointer<ProbeWindow> second = caller.open(fileRequest("2"));
    EXPECT_EQ(caller.open(fileRequest("1")), first);
    EXPECT_THAT(ProbeWindow::all(), SizeIs(2));

    first->close();
    EXPECT_TRUE(caller.exists(remote));
    int completions = 0;
    caller.closeWidget(plainType, remote, [&] { ++completions; });
    EXPECT_TRUE(waitUntil([&] { return !second && completions == 1; }));
    EXPECT_FALSE(caller.exists(remote));
}

TEST_F(Registry, WindowWithdrawsEveryIdItHasCarriedEvenWithoutACloseEvent)
{
    ProbeWindow *reused = caller.open(fileRequest("1"));
    // The second request for file 1 lands in the same window, which has then carried two ids. Had
    // closing it withdrawn only one, the type would still be reported as existing.
    ASSERT_EQ(ProbeWindow::find(caller.show(local, fileRequest("1"))), reused);
    reused->close();
    EXPECT_FALSE(caller.exists(remote));

    // Deleting the window sends no close event, so the record must go with the object itself.
    delete caller.open(fileRequest("2"));
    EXPECT_FALSE(caller.exists(remote));
}

TEST_F(Registry, RequestClosesTheWindowsThatItMakesSuperfluous)
{
    Caller other;
    other.open(fileRequest("same"));
    other.open(fileRequest("independent"));
    other.open(fileRequest("single", 1));
    ASSERT_THAT(other.results, IsEmpty());

    // The window for the same file and the one requested with mode 1 are closed, and "independent"
    // stays open. Both results hold the arguments of their request, so the windows were closed and
    // not taken over.
    EXPECT_EQ(ownerOf(caller.open(fileRequest("same"))), caller.getProxyId());
    EXPECT_THAT(other.results,
                testing::UnorderedElementsAre(json(R"({"fileId": "single"})"),
                                              json(R"({"fileId": "same"})")));
}

// A window shown in its own process is not the server's to know until that process connects anew.
TEST_F(Registry, ServerKnowsTheWindowsShownThroughIt)
{
    // The connection must stand before the window is shown, because connecting is what would tell
    // the server of windows already open.
    caller.syncWithServer();
    ASSERT_TRUE(ProbeWindow::find(caller.show(local, fileRequest("1", 2, sendFileType))));
    EXPECT_TRUE(caller.exists(local, sendFileType));
    EXPECT_FALSE(caller.exists(remote, sendFileType));

    caller.open(fileRequest("2"));
    EXPECT_TRUE(caller.exists(remote));
}

TEST_F(Registry, WindowShownByItsRequesterKeepsParentAndPointers)
{
    QWidget parent;
    ShowWidgetArg arg = fileRequest("1");
    // A pointer means something only inside this process, so finding it unchanged in the window's
    // ExtMap shows that the window was built from the original argument.
    arg.extMap = {{"receiverObject", QVariant::fromValue<QObject *>(&parent)}};
    const QString id = caller.createWidget(&parent, remote, arg);

    ASSERT_TRUE(waitUntil([&] { return ProbeWindow::find(id); }));
    EXPECT_TRUE(ProbeWindow::find(id)->isVisible());
    EXPECT_EQ(ProbeWindow::find(id)->parentWidget(), &parent);
    EXPECT_EQ(ProbeWindow::find(id)->getWidgetProperty().ExtMap, arg.extMap);
}

// Another process is the server and has rules. Its choices are between proxies, wherever they live.
class Routing : public WidgetServiceTest
{
protected:
    Routing()
    {
        configureHost("preloadWebEngine", false);
        // "private" has the highest level but does not let outsiders use it, "low" is below the
        // asker, and "unranked" has its permissions but no level. "equal" and "eager" share the
        // asker's level and differ in sameLevelActivatedFirst. The rules are installed before the
        // server starts.
        HostProcess::installRules(R"([KNuvCloudWidgetType_TestWindow]
            Default\level=10
            Default\allowShowOuterWidget=true
            low\level=5
            asker\level=10
            asker\allowShowOuterWidget=true
            equal\level=10
            equal\allowShowWidgetByOuter=true
            eager\level=10
            eager\sameLevelActivatedFirst=true
            high\level=20
            high\allowShowWidgetByOuter=true
            higher\level=30
            higher\allowShowWidgetByOuter=true
            private\level=40
            unranked\allowShowWidgetByOuter=true
            unranked\sameLevelActivatedFirst=true
        )");
        server.emplace("server");
    }

    std::optional<HostProcess> server;
};

TEST_F(Routing, HighestProxyThatAgreesBuildsTheWindow)
{
    Caller asker("asker"), equal("equal"), high("high"), higher("higher"), closed("private");
    // "private" at 40 is passed over for lack of allowShowWidgetByOuter, so "higher" at 30 wins.
    // The third request stays at home because "equal" has no allowShowOuterWidget of its own.
    EXPECT_EQ(ownerOf(asker.open(fileRequest("1"))), higher.getProxyId());
    EXPECT_EQ(ownerOf(Caller().open(fileRequest("as Default"))), higher.getProxyId());
    EXPECT_EQ(ownerOf(equal.open(fileRequest("not allowed out"))), equal.getProxyId());

    QWidget parent;
    higher.registerQueryCanShowWidgetFunc([](auto &&...) { return false; });
    // Once "higher" refuses, "high" is asked next. Besides agreeing, the function can choose the
    // parent and add arguments, both of which must reach the window.
    high.registerQueryCanShowWidgetFunc([&](const QString &, const ShowWidgetArg &arg,
                                            QWidget *&chosenParent, bool &, QVariantMap &args) {
        chosenParent = &parent;
        args = {{"frame", 7}};
        return arg.widgetArgs["fileId"] == "2";
    });
    const ProbeWindow *window = asker.open(fileRequest("2"));
    ASSERT_EQ(ownerOf(window), high.getProxyId());
    EXPECT_EQ(window->parentWidget(), &parent);
    EXPECT_EQ(window->getArgs()["frame"], 7);

    // "high" refuses this file too. "equal" would let outsiders in but ranks no higher than the
    // asker, so the asker builds the window itself.
    EXPECT_EQ(ownerOf(asker.open(fileRequest("3"))), asker.getProxyId());
}

TEST_F(Routing, OpenWindowIsActivatedOnlyWhereItRanksHighEnough)
{
    Caller asker("asker");
    // Against the asker's level of 10, "private" wins with 40 and "eager" wins the tie through
    // sameLevelActivatedFirst. "equal" ties without that flag, "low" has 5, and for "unranked" the
    // flag is no help without a level.
    const QMap<QString, bool> activates = {
        {"private", true}, {"eager", true}, {"equal", false}, {"low", false}, {"unranked", false}};
    for (const QString &callerType : activates.keys()) {
        SCOPED_TRACE(callerType.toStdString());
        // Lives for one round only, so that one type's proxy does not compete in the next.
        Caller owner(callerType);
        owner.open(fileRequest(callerType));
        const Caller &expected = activates[callerType] ? owner : asker;
        EXPECT_EQ(ownerOf(asker.open(fileRequest(callerType))), expected.getProxyId());
        // Its request ends either way: taken over by the asker's, or with its window closed.
        if (callerType != "unranked") {
            const QJsonObject closed{{"fileId", callerType}};
            EXPECT_THAT(owner.results, ElementsAre(activates[callerType] ? QJsonObject() : closed));
        }
    }
}

TEST_F(Routing, SecondRecordOfTheActivatedWindowDoesNotCloseIt)
{
    Caller asker("asker"), owner("private");
    // Two requests in one window give it two records. When the asker's request activates it
    // through one of them, the other must not get it closed as superfluous; the QPointer would
    // then be null.
    const QPointer<ProbeWindow> window = owner.open(fileRequest("1", 3));
    ASSERT_EQ(owner.open(fileRequest("1", 3)), window);

    EXPECT_EQ(asker.open(fileRequest("1")), window);
    ASSERT_TRUE(window && window->isVisible());
    // Each request that the window held ended as the next took it over.
    EXPECT_THAT(owner.results, ElementsAre(QJsonObject(), QJsonObject()));
}

TEST_F(Routing, LargeArgumentsArriveIntact)
{
    Caller asker("asker"), high("high");
    // Repeated 65536 times, the text comes to more than a million bytes of UTF-8, and it has
    // characters of one to four bytes, so a cut in the wrong place would damage it.
    ShowWidgetArg arg = fileRequest(QString::fromUtf8("文档 ünï 😀 ").repeated(64 * 1024));
    arg.handleResultByCaller = true;

    ProbeWindow *window = asker.open(arg);
    ASSERT_EQ(ownerOf(window), high.getProxyId());
    // EXPECT_TRUE on the comparison keeps a failure from printing both texts in full.
    EXPECT_TRUE(window->getWidgetProperty().WidgetArgs == arg.widgetArgs);
    window->close();
    EXPECT_TRUE(asker.results == QList<QJsonObject>{arg.widgetArgs});
}

TEST_F(Routing, AliveReportsKeepTheRequesterWaitingPastItsLimit)
{
    // Suspended, they remain the highest-ranked candidates but answer nothing, so the request has
    // to outlast them before "high" is reached.
    HostProcess silent[] = {HostProcess("higher"), HostProcess("higher"), HostProcess("higher")};
    for (HostProcess &process : silent)
        process.suspend();

    Caller asker("asker"), high("high");
    EXPECT_EQ(ownerOf(asker.open(fileRequest("1"))), high.getProxyId());
    // A requester that had stopped waiting would have shown a window of its own as well.
    EXPECT_THAT(ProbeWindow::all(), SizeIs(1));
    // They are still suspended and could not end by themselves.
    for (HostProcess &process : silent)
        process.kill();
}

} // namespace
