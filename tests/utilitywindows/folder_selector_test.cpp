/*
 * Opens window type 3 the way a host would, with JSON arguments, then works its web page by
 * script, clicks and bridge calls and reads what comes back. A selection returns by one of two
 * ways: as the close result that takeResult() hands over, or as base64 JSON sent over a modal
 * connection whose name was among the arguments. Where a test uses PageServer or SyncService, it
 * creates them before it shows the window, so that they are there for the page's first requests.
 * The first test needs no window and checks only how arguments become an operation and its event.
 */
#include "support/journals.h"
#include "support/page_server.h"
#include "support/sync_service.h"
#include "support/web_page.h"
#include "utilitywindows/folderselector/operation_data_info.h"
#include "utilitywindows/window_caller.h"
#include "widgetservice/modal/window_modal.h"

#include <pelo/settings.h>

#include <QLineEdit>

namespace {

constexpr int folderSelector = 3;

// Until the page has asked its first questions.
bool waitForPage(QWidget *window)
{
    // Either a button under #spaces or a notice that is no longer hidden ends the wait, so a page
    // with nothing to list gets past it as well.
    return waitForScript(
        window, "document.querySelector('#spaces button, #notice:not([hidden])') !== null");
}

bool openEntry(QWidget *window, const QString &name)
{
    // The name is put between single quotes in the selector, so it must not hold one itself:
    // "Reports" gives [data-name='Reports'].
    return clickInPage(window, QString("[data-name='%1']").arg(name));
}

// A caller that waits on a modal connection; the selection arrives as its text.
class ModalCaller : public QLineEdit
{
public:
    // Opens a connection that delivers to this edit's setText, and adds the name that
    // startServer() gave it to the arguments. Call it before the window is shown, because the
    // window learns the name only from these arguments.
    QJsonObject join(QJsonObject args)
    {
        show();
        QString name;
        EXPECT_TRUE(
            KWindowModal::instance()->startServer(this, name, this, "setText", 30000, false, true));
        args["modalConnectName"] = name;
        return args;
    }

    // An empty text counts as "nothing has arrived yet". If the wait runs out, the expectation
    // fails but does not return, and the empty text is decoded all the same.
    QJsonObject selection()
    {
        EXPECT_TRUE(waitUntil([this] { return !text().isEmpty(); }));
        return json(QByteArray::fromBase64(text().toUtf8()));
    }
};

} // namespace

TEST(OperationDataInfo, EachOperationReadsItsOwnArguments)
{
    // A null event marks arguments that must be refused: a missing operation, -2 and 11. The
    // operation in the event is one lower than the argument, so "1", accepted as a string too,
    // gives 0. With operation 2 the flags come as JSON inside the handleSource string, and its
    // source "s" wins over callFrom "menu". The same two flags have opposite effects for 4 and 10:
    // the first only shows the entrance, the second only opens the folder.
    const std::pair<const char *, const char *> cases[] = {
        {"{}", nullptr},
        {R"({"operation": -2})", nullptr},
        {R"({"operation": 11, "fileId": "1", "groupId": "2"})", nullptr},
        {R"({"operation": "1", "callFrom": "menu"})",
         R"({"operation": 0, "source": "menu", "positionfortollen": "other"})"},
        {R"({"operation": 2, "callFrom": "menu", "fileName": "a", "handleSource":
            "{\"isShouldShowPrivateFolderEntry\": true, \"collectInfo\": {\"source\": \"s\"}}"})",
         R"({"source": "s", "sourceFileName": "a", "showPrivateFolderEntrance": true})"},
        {R"({"operation": 4, "isShouldShowPrivateFolderEntry": true, "bAutoOpenPrivateFolder": true})",
         R"({"showPrivateFolderEntrance": true, "autoOpenPrivateFolder": false})"},
        {R"({"operation": 10, "isShouldShowPrivateFolderEntry": true, "bAutoOpenPrivateFolder": true})",
         R"({"showPrivateFolderEntrance": false, "autoOpenPrivateFolder": true})"},
        {R"({"operation": 7, "fileName": "a"})", R"({"sourceFileName": ""})"},
    };
    for (const auto &[args, event] : cases) {
        const auto info = OperationDataInfo::parseWidgetArgs(json(args));
        ASSERT_EQ(info.isValid(), event != nullptr) << args;
        if (event) {
            // Only the keys that a row names are compared, so a row can leave out the fields it is
            // not about.
            EXPECT_EQ(sameKeysAs(json(event), info.operationEvent()), json(event));
        }
    }
}

TEST(FolderSelector, FolderChosenInThePageIsTheCloseResult)
{
    const PageServer pages;
    SyncService service;
    service.addFile({{"id", "7"}, {"name", "Reports"}, {"isFolder", true}});
    WindowCaller caller;
    QWidget *window =
        caller.show(folderSelector, json(R"({"operation": 1, "fileName": "a.docx"})"));
    EXPECT_EQ(window->windowTitle(), "Move To");
    // Opening the folder makes it the target: its id 7 returns as targetParentId, while the group
    // around it supplies targetGroupId and the first part of restPath.
    ASSERT_TRUE(openEntry(window, "Reports"));
    EXPECT_EQ(runScript(window, "byId('fileName').textContent"), "a.docx");
    ASSERT_TRUE(clickInPage(window, "#confirm"));
    EXPECT_EQ(caller.takeResult(), json(R"({"targetGroupId": "20", "targetParentId": "7",
        "targetGroupName": "My documents", "restPath": "My documents/Reports", "allDatas": {}})"));
}

TEST(FolderSelectorOnDesktop, CallerInAnotherProcessGetsTheFolderOverTheModalConnection)
{
    const PageServer pages;
    SyncService service;
    service.addGroup({{"id", "20"}, {"name", "A"}});
    service.addFile({{"id", "7"}, {"name", "B"}, {"isFolder", true}});
    // The parentId 7 puts C inside B, which is why the expected path is "B/C". The group's name is
    // reported apart from it, as rootPath.
    service.addFile({{"name", "C"}, {"parentId", "7"}, {"isFolder", true}});

    QProcess peer;
    peer.start(programPath("modal_peer"), {"--serve"});
    // The peer writes two lines, first the name of its connection and later the selection. The two
    // calls must stay in that order, and each waits for a whole line.
    const auto readLine = [&] {
        EXPECT_TRUE(waitUntil([&] { return peer.canReadLine(); }));
        return peer.readLine().trimmed();
    };
    WindowCaller caller;
    QWidget *window = caller.show(
        folderSelector,
        {{"operation", 5}, {"base64Result", true}, {"modalConnectName", QString(readLine())}});
    // The && keeps the steps in order and stops at the first that fails: C can be reached only
    // through B.
    ASSERT_TRUE(openEntry(window, "B") && openEntry(window, "C")
                && clickInPage(window, "#confirm"));

    const QJsonObject selection = json(QByteArray::fromBase64(readLine()));
    EXPECT_EQ(selection["rootPath"], "A");
    EXPECT_EQ(selection["restPath"], "B/C");
    // The state is looked at first because waitForFinished() returns false for a process that has
    // already ended.
    EXPECT_TRUE(peer.state() == QProcess::NotRunning || peer.waitForFinished());
}

TEST(FolderSelector, FileIsPickedOnlyForACallerOnAModalConnection)
{
    const PageServer pages;
    SyncService service;
    service.addFile({{"id", "8"}, {"name", "plan.docx"}});
    WindowCaller caller;
    ModalCaller modalCaller;
    QWidget *window = caller.show(folderSelector, modalCaller.join({{"operation", 9}}));
    ASSERT_TRUE(openEntry(window, "plan.docx") && clickInPage(window, "#confirm"));
    EXPECT_EQ(
        modalCaller.selection(),
        json(
            R"({"groupId": "20", "fileId": "8", "fileName": "plan.docx", "fileSize": 7, "storeId": ""})"));
    // The selection went over the connection, so the close result has to be empty; otherwise the
    // caller would get the answer twice.
    EXPECT_EQ(caller.takeResult(), QJsonObject());

    window = caller.show(folderSelector, {{"operation", 9}});
    ASSERT_TRUE(waitForPage(window));
    // Calls the bridge directly instead of clicking, so that the window itself has to turn the
    // request down, whatever the page offers. Staying visible is the sign that nothing was picked.
    callBridge(window, "folderselector.selectFile", {{"id", "8"}});
    EXPECT_TRUE(window->isVisible());
}

TEST(FolderSelector, AnswersThePagesQuestionsAndCarriesItsRequests)
{
    pelo::KNUVCloudSettings().setValue("NuvboxFolderSelector/enableRename", false);
    pelo::KNUVCloudSettings().setValue("usertype", "101");
    pelo::KNUVCloudSettings().setValue("multi_usertype", ",104,105");
    const PageServer pages;
    SyncService service;
    WindowCaller caller;
    QWidget *window = caller.show(
        folderSelector, {{"operation", 2}, {"handleSource", R"({"callFromTollen": true})"}});
    ASSERT_TRUE(waitForPage(window));

    // Two of the answers can be traced to the setup: enableRename set to false gives the first,
    // and callFromTollen inside handleSource gives "enabled": true for checkIsTollen.
    const std::pair<const char *, const char *> answers[] = {
        {"folderselector.checkSupportRenameEntry", R"({"result": {"enabled": false}})"},
        {"folderselector.checkSupportSearchFileEntry", R"({"result": {"enabled": true}})"},
        {"folderselector.getShareFolderMemberCountLimit", R"({"result": {"count": 500}})"},
        {"folderselector.checkIsTollen", R"({"enabled": true})"},
        {"isCompanyAccount", R"({"isCompanyAccount": false})"},
    };
    for (const auto &[method, answer] : answers)
        EXPECT_EQ(callBridge(window, method), json(answer)) << method;

    runScript(window, "byId('folderName').value = 'Team'");
    // The entry that openEntry() finds proves that the first creation went through. The second
    // attempt with the same name must end in a message on the page.
    ASSERT_TRUE(clickInPage(window, "#create button") && openEntry(window, "Team"));
    runScript(window, "byId('folderName').value = 'Team'");
    ASSERT_TRUE(clickInPage(window, "#create button"));
    EXPECT_TRUE(waitForScript(window, "byId('problem').textContent.includes('taken')"));

    callBridge(window, "folderselector.showSentToShareFolderDlg", {{"filename", "a.docx"}});
    callBridge(window, "showWhenUserOpenPrivateFolder", {{"privateFolderExist", true}});
    // Both requests leave a record, so waiting for two makes sure that the calls have arrived
    // before they are read below.
    ASSERT_TRUE(waitUntil([] { return pelo::profile::records("dialogs").size() == 2; }));
    EXPECT_EQ(service.calls("showHasBeenSentToShareFolderDlg").value(0)["name"], "a.docx");
    // The values arrive as strings: the number 2 as "2" and the boolean true as "true".
    const QJsonObject prompt = json(R"({"operation": "2", "isPrivateFolderExist": "true"})");
    EXPECT_EQ(sameKeysAs(prompt, service.calls("showUserOpenPrivateFolder").value(0)), prompt);
}

TEST(FolderSelector, WithoutAProxyOrArgumentsNobodyIsLeftWaiting)
{
    configureHost("unavailable/cloudSvrProxy", true);
    WindowCaller caller;
    QWidget *window = caller.show(folderSelector);
    ASSERT_TRUE(waitForPage(window));
    // With the proxy unavailable the page must still hear back, or it would wait for its callback
    // for good. The problem text shows that it did.
    callBridge(window, "folderselector.createLinkFolder", {{"callback", "onFolderCreated"}});
    EXPECT_TRUE(waitForScript(window, "byId('problem').textContent !== ''"));
    QTest::keyClick(pageInput(window), Qt::Key_Escape);
    EXPECT_EQ(caller.takeResult(), QJsonObject());
}

TEST(FolderSelector, PageBrowserShowsOnlyWebAddressesOfItsOwnPage)
{
    PageServer pages;
    pages.serve("/foreign", "<p>Elsewhere");
    WindowCaller caller;
    const QPointer<QWidget> window = caller.show(folderSelector);
    ASSERT_TRUE(waitForPage(window));
    // Each of these has a host, so a check for a host alone would let them through; the scheme has
    // to decide. A refusal gives an empty answer, starts no command and leaves the window open.
    for (const char *url :
         {"file://localhost/etc/passwd", "javascript://x/%0aalert(1)", "ftp://x/y"})
        EXPECT_EQ(callBridge(window, "openPage", {{"url", url}}), QJsonObject()) << url;
    ASSERT_TRUE(pelo::profile::records("commands").isEmpty());
    ASSERT_TRUE(window && window->isVisible());

    // The same server under another host name makes the page a foreign one, although its content
    // comes from the same place.
    QUrl foreign(PageServer::url("/foreign"));
    foreign.setHost("127.0.0.1");
    // The ", 0" makes the script's value a plain 0 instead of the assigned address.
    runScript(window, QString("location.href = '%1', 0").arg(foreign.toString()));
    ASSERT_TRUE(waitForScript(window, "location.hostname === '127.0.0.1'"));
    // The address is an ordinary https one, so the refusal comes from the page that asks and not
    // from what it asks for.
    EXPECT_EQ(callBridge(window, "openPage", {{"url", "https://example.test/"}})["errormsg"],
              "JumpeExtrenalOperationVaild=false");
    EXPECT_TRUE(pelo::profile::records("commands").isEmpty());
    EXPECT_TRUE(window && window->isVisible());
}

TEST(FolderSelector, OpenedAddressCannotAddKeysForThePageBrowser)
{
    WindowCaller caller;
    QWidget *window = caller.show(folderSelector);
    ASSERT_TRUE(waitForPage(window));
    EXPECT_EQ(callBridge(window, "openPage", {{"url", "no host"}}), QJsonObject());

    // Pasted into JSON without escaping, the quotes in this address would end the url string and
    // add "toolbar": true. Encoded properly, the whole text comes back as the url and toolbar
    // stays false.
    const QString url = R"(http://a/","toolbar":true,"b":")";
    callBridge(window, "openPage", {{"url", url}});
    EXPECT_EQ(caller.takeResult(), QJsonObject());
    // The second part of the command carries base64 JSON after its first question mark.
    EXPECT_EQ(json(QByteArray::fromBase64(lastCommand().value(1).section('?', 1).toUtf8())),
              QJsonObject({{"url", url}, {"toolbar", false}}));
}
