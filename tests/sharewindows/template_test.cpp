/*
 * Asks for a document to be published as a template and checks either that the publishing page
 * opens with the right file name or that a toast refuses and the share window stays. A cloud file
 * has to pass the service's checks first, while a local one is uploaded on the way unless it is
 * encrypted.
 */
#include "sharewindows/job_fixture.h"
#include "support/web_page.h"

#include <ozmlite/web/cef_view_widget.h>

#include <QApplication>
#include <QJsonDocument>

namespace {

constexpr char encrypted[] = "The document is encrypted and cannot be shared as a template.";
constexpr char notAllowed[] = "The document cannot be shared as a template.";

// The page is a top-level window of its own, so it is sought in the application and not below the
// share window, which closes when the page opens.
QWidget *publishingWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<KCefViewWidget *>(window) && window->isVisible())
            return window;
    }
    return nullptr;
}

class ShareTemplateOnDesktop : public ShareJobTest
{
protected:
    void askForTemplate() { click("btn_share_document_template"); }

    void expectPublishingPage(const QString &fileName)
    {
        ASSERT_TRUE(waitForClose());
        // The pointer becomes null when the widget is deleted. The last wait therefore ends with
        // the page destroyed, not merely hidden, and none is left for the next test to find.
        const QPointer<QWidget> page = publishingWindow();
        ASSERT_TRUE(page);
        // The name is put into the script between single quotes as it stands, so it must not
        // contain one.
        EXPECT_TRUE(waitForScript(page, QString("fileName.textContent == '%1'").arg(fileName)));
        EXPECT_TRUE(clickInPage(page, "#close"));
        EXPECT_TRUE(waitUntil([&] { return !page; }));
    }

    // Clicks the tile itself, so callers only prepare the service. The window has to stay open,
    // which lets one test call this several times.
    void expectRefusal(const QString &toast)
    {
        askForTemplate();
        EXPECT_TRUE(waitForToast(toast));
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(publishingWindow());
    }
};

} // namespace

TEST_F(ShareTemplateOnDesktop, CloudFileOpensThePublishingPage)
{
    shareCloudFile(service.addFile({{"name", "letter.docx"}}));
    askForTemplate();
    expectPublishingPage("letter.docx");
}

TEST_F(ShareTemplateOnDesktop, LocalFileIsUploadedFirst)
{
    configureHost("syncService/saveDialog", "save");
    shareLocalFile(writeFile("documents/letter.docx"));
    askForTemplate();
    expectPublishingPage("letter.docx");
}

TEST_F(ShareTemplateOnDesktop, EncryptedLocalFileIsNotUploaded)
{
    shareLocalFile(writeFile("documents/letter.docx", "NUVSECDOC..."));
    expectRefusal(encrypted);
    // The refusal has to come before the upload is offered, so that the encrypted file never
    // leaves for the cloud.
    EXPECT_EQ(service.count("showSaveToCloudDlg"), 0);
}

TEST_F(ShareTemplateOnDesktop, CloudFileNeedsAnAnsweredCheckNoEncryptionAndTheRightToShare)
{
    const QString id = service.addFile();
    shareCloudFile(id);

    service.refuse("getSecureFileInfo");
    expectRefusal(notAllowed);
    service.refuse("getSecureFileInfo", "offline", {}, 3);
    expectRefusal("Unable to connect to the server.");
    // The check must be answered again from here on; otherwise its refusal would hide the two
    // reasons that follow.
    service.restore("getSecureFileInfo");

    service.updateFile(id, {{"secureGuid", "guid"}});
    expectRefusal(encrypted);
    // The encryption mark is taken back in the same step, which leaves the missing right as the
    // one reason to refuse.
    service.updateFile(id, {{"secureGuid", ""}, {"canShare", false}});
    expectRefusal(notAllowed);
}

TEST_F(ShareTemplateOnDesktop, AnswerThatNamesNoFileOpensNoPage)
{
    shareCloudFile(service.addFile());
    // The answer grants the right to manage the link, so the refusals below can only be due to the
    // file id.
    const QJsonObject allowed = json(R"({"result": "ok", "user_acl": {"manage_link": 1}})");
    for (const QString &file : {QString(), QString("0"), QString("x")}) {
        SCOPED_TRACE(file.toStdString());
        // A null QString leaves the key out altogether, while "0" and "x" are sent as ids that
        // name no file.
        SyncService::Texts answer = {{"response", QJsonDocument(allowed).toJson()}};
        if (!file.isNull())
            answer["file"] = file;
        service.answer("getFileInfoV5", answer);
        expectRefusal(notAllowed);
    }
}
