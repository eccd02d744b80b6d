/*
 * Drives the buttons and the closing of the send-file window through the SendFileTest fixture and
 * checks what comes out of it. A test sets the host configuration and the service's answers, opens
 * a window with openLocal() or openCloudOnly(), clicks, and then reads the journals, the toast or
 * closeResults. SendFile and SendFileOnDesktop are one fixture under two suite names. Answers
 * arrive through the event loop, so checks that depend on one wait first.
 */
#include "sendfile/send_file_fixture.h"
#include "support/journals.h"
#include "utilitywindows/sendfile/drag_file_button.h"

#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/lite_tool_tip.h>

#include <QDesktopServices>
#include <QSettings>

using namespace testing;

namespace {

using SendFile = SendFileTest;
using SendFileOnDesktop = SendFileTest;

// QDesktopServices calls its handler by slot name through the meta-object, hence Q_OBJECT, the
// slot section and the moc include that ends the file.
class Messenger : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl &url) { schemes += url.scheme(); }

public:
    QStringList schemes;
};

QJsonObject lastEvent()
{
    return lastUsageEvent("share_file_cooperater");
}

// last() needs at least one recorded command, so this is read only after a click that starts one.
QJsonArray lastArguments()
{
    return pelo::profile::records("commands").last()["arguments"].toArray();
}

} // namespace

TEST_F(SendFile, OnlyAWindowOfTheWidgetServiceReportsItsClosing)
{
    openLocal(writeFile("a.docx"));
    EXPECT_EQ(lastEvent()["operation"].toString(), "send_local_file_show");
    {
        // Built directly and not through the proxy, so closing it has no request to answer and
        // closeResults stays empty.
        KSendFileWindow ofShareWindow(nullptr, {});
        ofShareWindow.show();
        ofShareWindow.close();
    }
    EXPECT_THAT(closeResults, IsEmpty());

    window->closeButton()->click();
    EXPECT_THAT(closeResults, ElementsAre(QJsonObject()));
    EXPECT_EQ(lastEvent()["operation"].toString(), "close");
}

TEST_F(SendFile, SigningOutClosesTheWindowAndItsProgressPage)
{
    service.addFile({{"id", "42"}});
    service.holdTransfers();
    openCloudOnly();
    ASSERT_TRUE(waitUntil([&] { return progressPage(); }));
    configureHost("account/signedIn", false);
    ASSERT_TRUE(waitUntil([&] { return !closeResults.isEmpty(); }));
    // progressPage() dereferences window, so the null test has to come first.
    EXPECT_TRUE(!window || !progressPage());
}

TEST_F(SendFile, LocationOfALocalFileIsRevealedOrSaidToBeGone)
{
    const QString path = writeFile("a.docx");
    openLocal(path);
    button("openFileLocation")->click();
    EXPECT_EQ(lastArguments(), QJsonArray{path});
    EXPECT_THAT(service.methods(), IsEmpty());

    QFile::remove(path);
    button("openFileLocation")->click();
    EXPECT_TRUE(waitUntil(
        [] { return toastText() == "File does not exist, failed to open file location"; }));
}

TEST_F(SendFile, LocationOfACloudFileOpensTheStartPageWithExactlyTwoArguments)
{
    GetCloudFileInfoResult file;
    file.path = "My documents";
    // The space and the quote would break a command line that is split into words, and a later
    // arg() call could fill the %12 of the other id.
    file.ids = "20 /evil \"";
    file.id = "4%12";
    service.answerWith("getCloudFileInfo", file);
    // The path does not exist, so the location has to come from the service's answer.
    openLocal("/gone/a.docx");
    button("openFileLocation")->click();

    ASSERT_TRUE(waitUntil([&] { return !closeResults.isEmpty(); }));
    // The path travels as Base64, My documents becoming TXkgZG9jdW1lbnRz, while both ids stand as
    // they were given.
    EXPECT_EQ(
        lastArguments(),
        (QJsonArray{"/andromir",
                    "plugin://pageStartPage?loadCloudFiles&TXkgZG9jdW1lbnRz&20 /evil \"&4%12&1"}));
}

TEST_F(SendFileOnDesktop, SizeOfTheCloudCopyBelowZeroIsShownAsNotKnown)
{
    // The cached file has 11 bytes in every case, so 0.00B can only come from the reported size
    // and not from the disk.
    const QString path = writeFile("cache/plan.docx", "eleven byte");
    service.stall("queryFileState");
    const std::pair<qint64, const char *> cases[] = {
        {11, "11.00B"},
        {-1, "0.00B"},
        {std::numeric_limits<qint64>::min(), "0.00B"},
    };
    for (const auto &[size, shown] : cases) {
        SCOPED_TRACE(size);
        GetCloudFileInfoResult file;
        file.size = size;
        file.localPath = path.toStdString();
        service.answerWith("getCloudFileInfo", file);
        openCloudOnly();
        // The request names no path, so handing on this one shows that the service's answer, and
        // with it the size, has arrived.
        ASSERT_TRUE(handsOn(path));
        EXPECT_EQ(window->findChild<KDragFileButton *>()->accessibleDescription(), shown);
        window->closeButton()->click();
    }
}

TEST_F(SendFile, ProofreadingIsOfferedToThePrivilegedAndRunsTheTool)
{
    configureHost("application/name", "qz");
    configureHost("application/capabilities", QJsonArray{0x200000, 0x400000});
    const QString path = writeFile("a.xlsx");
    // Entrance comp without the privilege and entrance startpage with it both leave the button
    // hidden; only the two together show it.
    openLocal(path, "comp");
    EXPECT_FALSE(button("proofread")->isVisible());
    configureHost("account/privileges/doc_check", 1);
    openLocal(path, "startpage");
    EXPECT_FALSE(button("proofread")->isVisible());
    openLocal(path, "comp");
    ASSERT_TRUE(button("proofread")->isVisible());

    configureHost("apps/missing", QJsonArray{"vettor"});
    button("proofread")->click();
    // A tool listed as missing leaves the window open, so the click can be repeated once the tool
    // is there.
    EXPECT_TRUE(window->isVisible());

    configureHost("apps/missing", QJsonArray());
    button("proofread")->click();
    // One for each of the three requests: the window ended the first two as it took the next.
    EXPECT_THAT(closeResults, SizeIs(3));
    EXPECT_FALSE(window->isVisible());
    const QJsonObject expected = json(R"({"appId": "vettor", "source": "qz_share", "params":
        {"action": "AIProofread", "ai_open_position": "file_share", "AutoSwitchTab": true}})");
    EXPECT_EQ(sameKeysAs(expected, pelo::profile::records("apps").value(0)), expected);
}

TEST_F(SendFileOnDesktop, CopyToWeChatOpensTheNewestInstalledEdition)
{
    configureHost("remoteConfiguration/60/63313", json(R"({"$id": 7, "enabled": true})"));
    Messenger messenger;
    for (const char *scheme : {"weixin", "xweixin"})
        QDesktopServices::setUrlHandler(scheme, &messenger, "open");
    const QString path = writeFile("a.docx");
    openLocal(path);
    const auto reportedVersion = [&] {
        button("copyToWeChatButton")->click();
        return lastEvent()["wechat_version"].toString();
    };

    EXPECT_EQ(reportedVersion(), "noinstall");
    EXPECT_EQ(toastText(), "WeChat is not installed, please install it and try again.");
    EXPECT_EQ(lastEvent()["quorrel_config_id"].toString(), "7");
    QSettings("Tencent", "WeChat").setValue("Version", 3);
    EXPECT_EQ(reportedVersion(), "WeChat_3");
    QSettings("Tencent", "Weixin").setValue("Version", 4);
    EXPECT_EQ(reportedVersion(), "Weixin_4");

    QFile::remove(path);
    button("copyToWeChatButton")->click();
    EXPECT_EQ(toastText(), "File does not exist, copy failed");
    // Two entries for four clicks: neither the missing installation nor the missing file opens a
    // messenger, and with both editions registered the newer one is opened.
    EXPECT_THAT(messenger.schemes, ElementsAre("weixin", "xweixin"));
}

TEST_F(SendFileOnDesktop, WeChatButtonExplainsItselfUnderThePointer)
{
    configureHost("editionSwitches/NewCopyFileWidget", true);
    QCursor::setPos(0, 0);
    openLocal(writeFile("a.docx"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 30000));
    const QWidget *weChat = button("copyToWeChatButton");
    const auto *tip = window->findChild<KLiteToolTip *>();

    // The window manager may still be placing the window.
    ASSERT_TRUE(waitUntil([&] {
        QCursor::setPos(weChat->mapToGlobal(weChat->rect().center()));
        return tip->isVisible();
    }));
    EXPECT_EQ(tip->defaultText(), "Copy the file and send it in WeChat");
    QCursor::setPos(0, 0);
    EXPECT_TRUE(waitUntil([&] { return !tip->isVisible(); }));
}

#include "actions_test.moc"
