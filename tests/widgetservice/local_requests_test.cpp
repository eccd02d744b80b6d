/*
 * Puts widget requests to a proxy and checks which window takes each one, when that window is
 * visible, and who hears of its close. The tests read closedIds and results of a Caller, and find
 * windows by the request id they now carry. Some repeat a request through the server, or call
 * syncWithServer so that late effects have come before they look. The last tests use the window
 * base class alone, without a proxy.
 */
#include "caller.h"

#include "widgetservice/handler_manager.h"

#include <ozmlite/widgets/content_board_dlg.h>
#include <ozmlite/widgets/lite_content_dlg.h>

#include <QTimer>

#include <functional>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

namespace {

class LocalRequests : public WidgetServiceTest
{
protected:
    // Destroyed only after TearDown has run, so the proxy still exists while the remaining windows
    // are dealt with there.
    Caller caller;
};

ShowWidgetArg withExt(ShowWidgetArg arg, const QVariantMap &extMap)
{
    arg.extMap = extMap;
    return arg;
}

// With modality 1, show and createWidget block until the dialog ends and return its close result
// as JSON text, not a request id.
ShowWidgetArg modal(ShowWidgetArg arg)
{
    arg.widgetModality = 1;
    return arg;
}

TEST_F(LocalRequests, IndependenceModeDecidesHowManyWindowsOpen)
{
    // The requests name files 1, 2 and 1 again. Modes 0 and 3 open a window for each request,
    // which makes three; mode 1 shares one window; mode 2 opens one for each file, which makes
    // two.
    const QMap<int, int> windowsByMode = {{0, 3}, {1, 1}, {2, 2}, {3, 3}};
    for (const int mode : windowsByMode.keys()) {
        for (const char *fileId : {"1", "2", "1"})
            caller.show(local, fileRequest(fileId, mode));
        EXPECT_THAT(ProbeWindow::visible(), SizeIs(windowsByMode[mode])) << "mode " << mode;
        // The next mode must start with no windows, or its count would include those of this one.
        caller.closeAllWidgets(local);
        EXPECT_THAT(ProbeWindow::visible(), IsEmpty());
    }
}

TEST_F(LocalRequests, RequestGoesToTheWindowOfItsOwnFile)
{
    ProbeWindow *first = ProbeWindow::find(caller.show(local, fileRequest("1")));
    ProbeWindow *second = ProbeWindow::find(caller.show(local, fileRequest("2")));
    // Minimized so that the next request has to restore the window as well as find it.
    second->showMinimized();

    EXPECT_EQ(ProbeWindow::find(caller.show(local, fileRequest("2"))), second);
    EXPECT_FALSE(second->isMinimized());
    // createWidget also goes to the window already open for the file and does not build a second
    // one.
    EXPECT_EQ(ProbeWindow::find(caller.createWidget(nullptr, local, fileRequest("2"))), second);
    EXPECT_EQ(first->getWidgetProperty().WidgetArgs["fileId"], "1");
}

TEST_F(LocalRequests, ResultReachesOnlyItsOwnerUnderTheLatestIdAndTheEarlierRequestEnds)
{
    Caller other;
    const QString earlierId = caller.show(local, fileRequest("1", 1));
    // Mode 1 shares a window only among the requests of one proxy, so this opens a window apart
    // from the caller's.
    const QString otherId = other.show(local, fileRequest("3", 1));
    const QString latestId = caller.show(local, fileRequest("2", 1));

    ProbeWindow::find(latestId)->close();
    EXPECT_THAT(caller.closedIds, ElementsAre(earlierId, latestId));
    // The first request ended without a result when the second took its window, so its entry is
    // empty. The close then reports the arguments the window holds by now, those of file "2".
    EXPECT_THAT(caller.results, ElementsAre(QJsonObject(), json(R"({"fileId": "2"})")));
    EXPECT_THAT(other.closedIds, IsEmpty());
    EXPECT_TRUE(ProbeWindow::find(otherId)->isVisible());
}

// A window holds one request at a time: the one it held ends, with an empty result, when another
// proxy's request takes it over, and the result of the window answers the latest.
TEST_F(LocalRequests, WindowTakenOverEndsTheRequestItHeldAndAnswersTheLatest)
{
    Caller other;
    const QString first = caller.show(local, fileRequest("1", 1));
    ProbeWindow *window = ProbeWindow::find(first);
    // A property with a new id and a new owner, set straight on the window, acts as the request of
    // the other proxy.
    WidgetProperty takeOver = window->getWidgetProperty();
    takeOver.WidgetId = "taken over";
    takeOver.CallerId = other.getProxyId();
    takeOver.HandleResultByCaller = true;
    window->setWidgetProperty(takeOver);
    EXPECT_THAT(caller.closedIds, ElementsAre(first));
    EXPECT_THAT(caller.results, ElementsAre(QJsonObject()));

    const QString latest = caller.show(local, fileRequest("1", 1));
    EXPECT_EQ(ProbeWindow::find(latest), window);
    EXPECT_THAT(other.closedIds, ElementsAre("taken over"));
    EXPECT_THAT(other.results, ElementsAre(QJsonObject()));

    window->close();
    EXPECT_THAT(caller.closedIds, ElementsAre(first, latest));
    EXPECT_EQ(caller.results.value(1), json(R"({"fileId": "1"})"));
    // The other proxy's request ended when the caller took the window back, so the final close
    // adds nothing here.
    EXPECT_THAT(other.closedIds, ElementsAre("taken over"));
}

TEST_F(LocalRequests, WindowOutlivesItsProxy)
{
    // The temporary proxy is destroyed at the end of this statement, so the window is looked up
    // and closed without its owner.
    const QString id = Caller().show(local);
    ASSERT_TRUE(ProbeWindow::find(id)->isVisible());
    ProbeWindow::find(id)->close();
    EXPECT_THAT(caller.closedIds, IsEmpty());
}

TEST_F(LocalRequests, RefusedAndUnservedRequestsOpenNothing)
{
    ShowWidgetArg refused = fileRequest("1");
    // A modality of 3 is refused in both modes, and the answer is an empty id.
    refused.widgetModality = 3;
    for (const WidgetProcessMode mode : {local, remote}) {
        EXPECT_EQ(caller.show(mode, refused), "");
        for (const int type : {-1, 0, 5, 10})
            EXPECT_EQ(caller.show(mode, fileRequest("1", 1, WidgetTypeDef::Type(type))), "");
    }
    // A remote request could still open a window after show has returned, so the check waits until
    // the server has dealt with all of them.
    caller.syncWithServer();
    EXPECT_THAT(ProbeWindow::all(), IsEmpty());
}

TEST_F(LocalRequests, RequestsFromAnotherThreadAreRefusedWithALogLine)
{
    QStringList answers;
    std::thread worker([&] {
        answers =
            QStringList{caller.show(local), caller.createWidget(nullptr, local, fileRequest("1")),
                        caller.show(remote)};
    });
    // The answers are read only after the join, so the two threads never use the list at once.
    worker.join();

    EXPECT_EQ(answers, QStringList({"", "", ""}));
    caller.syncWithServer();
    EXPECT_THAT(ProbeWindow::all(), IsEmpty());
    QStringList refusals;
    for (const QJsonObject &line : pelo::profile::records("log")) {
        // The first word of the log line is the method that refused. The three calls above
        // therefore give showWidget, createWidget and showWidget, in that order.
        if (line["text"].toString().contains("outside the GUI thread"))
            refusals.append(line["text"].toString().section(' ', 0, 0));
    }
    EXPECT_EQ(
        refusals,
        QStringList({"KNuvCloudWidgetsProxy::showWidget", "KNuvCloudWidgetsProxy::createWidget",
                     "KNuvCloudWidgetsProxy::showWidget"}));
}

TEST_F(LocalRequests, CreateBuildsHiddenWithParentPropertiesAndKeepsTheType)
{
    caller.registerGetParentPropertyFunc([] { return QVariantMap{{"frame", 7}}; });
    // The map names another type than the request does. createWidget keeps shareType, while show
    // with the same argument follows the map and yields sendFileType.
    const ShowWidgetArg arg =
        withExt(fileRequest("1", 1, shareType), {{"widgetType", "sendFileWindow"}});

    const ProbeWindow *created = ProbeWindow::find(caller.createWidget(nullptr, local, arg));
    EXPECT_FALSE(created->isVisible());
    EXPECT_EQ(created->getArgs()["frame"], 7);
    EXPECT_EQ(created->getWidgetProperty().WidgetType, shareType);
    EXPECT_EQ(ProbeWindow::find(caller.show(local, arg))->getWidgetProperty().WidgetType,
              sendFileType);
}

TEST_F(LocalRequests, ExtensionMapDecidesWhenTheWindowAppears)
{
    // atOnce is the visibility when show returns, later the one after a round trip to the server.
    // In the third case the window is hidden at first and appears in between.
    const struct
    {
        QVariantMap extMap;
        bool atOnce;
        bool later;
    } cases[] = {
        {{{"activateWindow", false}}, true, true},
        {{{"widgetCustomVisible", true}}, false, false},
        {{{"needAsyncActivateWindow", true}, {"widgetCustomVisible", true}}, false, true},
    };
    for (const auto &[extMap, atOnce, later] : cases) {
        // The map sorts its keys, so the third case is traced as "needAsyncActivateWindow" and is
        // not mistaken for the second.
        SCOPED_TRACE(extMap.firstKey().toStdString());
        // Mode 0 gives each case a new window, so the visibility left by the case before has no
        // influence.
        auto *window = ProbeWindow::find(caller.show(local, withExt(fileRequest("1", 0), extMap)));
        EXPECT_EQ(window->isVisible(), atOnce);
        caller.syncWithServer();
        EXPECT_EQ(window->isVisible(), later);
    }
}

TEST_F(LocalRequests, EmbeddingParentIsGivenTheWindow)
{
    QWidget parent;
    const QString id =
        caller.showWidget(&parent, local, withExt(fileRequest("1"), {{"widgetWillEmbed", true}}));
    // Despite its name, the property holds a pointer to the window and not an id.
    EXPECT_EQ(parent.property("subWidgetId").value<QWidget *>(), ProbeWindow::find(id));
}

TEST_F(LocalRequests, ModalRequestReplacesOpenWindowsAndReturnsTheResultOfADeletedDialog)
{
    const QString earlier = caller.show(local, fileRequest("1"));
    // Queued before the call because show does not return while the dialog is open; the function
    // runs in the dialog's event loop. By then the earlier window must already have reported its
    // close.
    QTimer::singleShot(0, [&] {
        EXPECT_THAT(caller.closedIds, ElementsAre(earlier));
        ProbeWindow::visible().first()->close();
    });
    // The dialog is deleted when it closes, yet the call must still return its arguments.
    EXPECT_EQ(caller.show(remote, modal(fileRequest("2"))), R"({"fileId":"2"})");
}

// The call answers a modal request, so the result function hears only of the requests whose ids
// a call has returned: here the modeless one that the modal window takes over while it runs.
TEST_F(LocalRequests, ModalRequestIsAnsweredByItsCallAlone)
{
    struct Road
    {
        const char *name;
        std::function<QString(const ShowWidgetArg &)> ask;
    };
    const Road roads[] = {
        {"show here", [&](const ShowWidgetArg &arg) { return caller.show(local, arg); }},
        {"show through the server",
         [&](const ShowWidgetArg &arg) { return caller.show(remote, arg); }},
        {"create",
         [&](const ShowWidgetArg &arg) { return caller.createWidget(nullptr, local, arg); }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        caller.closedIds.clear();
        caller.results.clear();
        QString takenOver;
        QTimer::singleShot(0, [&] {
            // Mode 1 sends this request to the modal window that is already open. Closing that
            // window ends the modal call, which then returns the arguments of file "2" although it
            // asked for file "1".
            takenOver = caller.show(local, fileRequest("2", 1));
            ProbeWindow::find(takenOver)->close();
        });
        EXPECT_EQ(road.ask(modal(fileRequest("1", 1))), R"({"fileId":"2"})");
        EXPECT_THAT(caller.closedIds, ElementsAre(takenOver));

        // In this round nothing takes the window over, so the call returns its own file and
        // closedIds stays as it was.
        QTimer::singleShot(0, [] { ProbeWindow::visible().first()->close(); });
        EXPECT_EQ(road.ask(modal(fileRequest("3", 1))), R"({"fileId":"3"})");
        EXPECT_THAT(caller.closedIds, ElementsAre(takenOver));
    }
}

TEST_F(LocalRequests, ModalDialogEndedByEscapeReturnsAnEmptyResult)
{
    QTimer::singleShot(0, [] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(ProbeWindow::visible().first(), &escape);
    });
    // An ended dialog gives the empty object "{}", which differs from the empty string of a
    // refused request.
    EXPECT_EQ(caller.show(local, modal({plainType, 2, 1, false, {}, {}, {}})), "{}");
    EXPECT_FALSE(caller.exists(local));
}

TEST_F(LocalRequests, ExistenceFollowsTheWindowsAndCloseCompletesOnce)
{
    ProbeWindow::find(caller.show(local))->close();
    EXPECT_FALSE(caller.exists(local));

    caller.show(local);
    EXPECT_TRUE(caller.exists(local));
    int completions = 0;
    caller.closeWidget(plainType, local, [&] { ++completions; });
    // Checked without a wait: in local mode the completion must have run before closeWidget
    // returns.
    EXPECT_EQ(completions, 1);
    // One id comes from the window that was closed directly, the other from closeWidget.
    EXPECT_THAT(caller.closedIds, SizeIs(2));
    EXPECT_FALSE(caller.exists(local));
}

TEST_F(LocalRequests, ResultFunctionMayDeleteWindowsAndOpenOthers)
{
    caller.show(local, fileRequest("1"));
    caller.show(local, fileRequest("2"));
    QString reopened;
    caller.registerHandleWidgetCloseResultFunc([&](auto &&...) {
        // The function unregisters itself first, so the deletions and the new window below cannot
        // call it again.
        caller.registerHandleWidgetCloseResultFunc({});
        qDeleteAll(ProbeWindow::all());
        reopened = caller.show(local, fileRequest("3"));
    });

    // The function deletes both windows, the closing one included, while this call is still at
    // work on the type. The call must neither touch them afterwards nor close the window that the
    // function opened.
    caller.closeWidget(plainType, local);
    EXPECT_THAT(ProbeWindow::visible(), ElementsAre(ProbeWindow::find(reopened)));
    EXPECT_TRUE(caller.exists(local));
}

// A window that its close leaves hidden is deleted, unless a parent holds it. Through this process
// the close also reaches the windows that were created hidden, which report as a shown one does.
TEST_F(LocalRequests, CloseOfATypeReachesHiddenRequestsAndDeletesWhatNoParentHolds)
{
    for (const auto mode : {local, remote}) {
        SCOPED_TRACE(mode);
        caller.closedIds.clear();
        // Opened through the server in both rounds, so that the server knows this window in the
        // remote round too.
        const QPointer<ProbeWindow> kept =
            caller.open(withExt(fileRequest("kept", 0), {{"keep", true}}));
        const QString keptId = kept->getWidgetProperty().WidgetId;
        const QString createdId = caller.createWidget(nullptr, local, fileRequest("new"));
        const QPointer<ProbeWindow> created = ProbeWindow::find(createdId);
        QWidget parent;
        const QString heldId =
            caller.createWidget(&parent, local, withExt(fileRequest("held", 0), {{"keep", true}}));
        const QPointer<ProbeWindow> held = ProbeWindow::find(heldId);
        ASSERT_TRUE(kept && created && held);

        int completions = 0;
        caller.closeWidget(plainType, mode, [&] { ++completions; });
        // Deletion and, in the remote round, completion come only after the call has returned, so
        // both are awaited.
        EXPECT_TRUE(waitUntil([&] { return !kept && completions == 1; }));
        // The parent owns this window, so the close hides it and leaves its deletion to the
        // parent.
        EXPECT_TRUE(held && held->isHidden());
        if (mode == local) {
            EXPECT_FALSE(created);
            EXPECT_THAT(caller.closedIds, UnorderedElementsAre(keptId, createdId, heldId));
        } else {
            // The server knows nothing of the windows that this process created for itself.
            EXPECT_TRUE(created && created->isHidden());
            EXPECT_THAT(caller.closedIds, ElementsAre(keptId));
        }
        // Null after the local round, where this does nothing. After the remote round it removes
        // the window that the close did not reach.
        delete created;
    }
}

// A hidden window that has reported its close, such as one kept for reuse, reports nothing more.
TEST_F(LocalRequests, WindowThatHasReportedItsCloseIsNotClosedAgain)
{
    ProbeWindow *window =
        ProbeWindow::find(caller.show(local, withExt(fileRequest("1", 0), {{"keep", true}})));
    // Copied before the close, since the handler is asked with it afterwards.
    const WidgetProperty property = window->getWidgetProperty();
    window->close();
    ASSERT_THAT(caller.closedIds, SizeIs(1));

    KNuvCloudWidgetsHandlerBase *handler =
        KNuvCloudWidgetsHandlerManager::instance()->getHandler(plainType, false);
    ASSERT_TRUE(handler);
    // The answer is false because the window has nothing left to report, but the call still has
    // the hidden window deleted.
    EXPECT_FALSE(handler->closeWidgetByWidgetProperty(property, true));
    // Taken after the call, so the window must still exist here; it goes only once events run.
    const QPointer<ProbeWindow> gone = window;
    EXPECT_TRUE(waitUntil([&] { return !gone; }));
    EXPECT_THAT(caller.closedIds, SizeIs(1));
}

using ShareWindowReuse = LocalRequests;

TEST_F(ShareWindowReuse, ClosedWindowIsRevivedForItsOwnerOnly)
{
    // "keep" leaves the closed window hidden instead of deleted. Mode 0 shares no open windows, so
    // getting the same window back means that it was revived.
    const ShowWidgetArg arg = withExt(fileRequest("1", 0, shareType), {{"keep", true}});
    ProbeWindow *window = ProbeWindow::find(caller.show(local, arg));
    window->close();

    Caller other;
    // The request is the same, but the hidden window belongs to the caller, so the other proxy
    // gets a new one.
    EXPECT_NE(ProbeWindow::find(other.show(local, arg)), window);
    EXPECT_EQ(ProbeWindow::find(caller.show(local, arg)), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ShareWindowReuse, WindowThatIsClosingOrDueForDeletionIsNotRevived)
{
    const ShowWidgetArg arg = withExt(fileRequest("1", 1, shareType), {{"keep", true}});
    ProbeWindow *doomed = ProbeWindow::find(caller.show(local, arg));
    doomed->close();
    // The window exists until events are processed, so the next request could still find it but
    // must not take it.
    doomed->deleteLater();
    ProbeWindow *closing = ProbeWindow::find(caller.show(local, arg));
    ASSERT_NE(closing, doomed);

    QString reopened;
    // Asks again from within the report, while the window is still closing. A request put into
    // that window would vanish with it.
    caller.registerHandleWidgetCloseResultFunc(
        [&](auto &&...) { reopened = caller.show(local, arg); });
    closing->close();
    processPendingEvents();
    EXPECT_THAT(ProbeWindow::visible(), ElementsAre(ProbeWindow::find(reopened)));
}

TEST_F(ShareWindowReuse, ReplacedWindowReportsItsOldRequest)
{
    configureHost("editionSwitches/SupportSendFileWindow", true);
    const QString oldId = caller.show(local, fileRequest("1", 2, shareType));
    const QString newId = caller.show(local, fileRequest("1", 2, shareType));
    processPendingEvents();

    // The second request names the same file, yet the first one ends and is reported exactly once,
    // and only the window of the second stays visible.
    EXPECT_THAT(caller.closedIds, ElementsAre(oldId));
    EXPECT_THAT(ProbeWindow::visible(), ElementsAre(ProbeWindow::find(newId)));
}

// Makes the base template usable on its own by ignoring property changes, and counts the event
// filters among the window's direct children.
template<typename Dialog>
class BareWindow : public KNuvCloudWidgetBase<Dialog>
{
public:
    using KNuvCloudWidgetBase<Dialog>::KNuvCloudWidgetBase;

    int filterCount() const
    {
        const QObjectList &all = this->children();
        return int(std::count_if(all.begin(), all.end(), [](QObject *child) {
            return dynamic_cast<KWidgetEventFilter *>(child);
        }));
    }

protected:
    void handleWidgerPropertyChanged(const WidgetProperty &, const WidgetProperty &) override {}
};

TEST(WindowBase, FiltersAreInstalledOnceUnlessEmbedded)
{
    BareWindow<KContentBoardDlg> window(nullptr, {}, Qt::Dialog | Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The second showing must not install the filters again, so the count stays at two.
    for (const bool visible : {true, false, true})
        window.setVisible(visible);
    EXPECT_EQ(window.filterCount(), 2);

    BareWindow<QDialog> embedded(nullptr, {});
    // Set before the first showing, because by then the window must know that it gets no filters.
    embedded.setProperty("willBeEmbedded", true);
    embedded.show();
    EXPECT_EQ(embedded.filterCount(), 0);
}

TEST(WindowBase, ContentDialogSetsItselfUpInInit)
{
    struct Window : BareWindow<KLiteContentDlg>
    {
        using BareWindow::BareWindow;
        // A call from a base constructor would not reach this override, so the one call counted is
        // made later, when the window is shown. Showing it again must not repeat it.
        void init() override
        {
            ++inits;
            installWindowFilters();
            KLiteContentDlg::init();
        }
        int inits = 0;
    } window(nullptr, {});

    for (const bool visible : {true, false, true})
        window.setVisible(visible);
    EXPECT_EQ(window.inits, 1);
    EXPECT_EQ(window.filterCount(), 2);
}

} // namespace
