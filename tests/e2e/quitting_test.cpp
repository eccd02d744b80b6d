#include "support/host_process.h"
#include "support/sync_service.h"

namespace {

enum class Quit { BySignal, ByEndOfInput };

struct QuitCase
{
    const char *name;
    // A show or create command; "$FILE" stands for a local document.
    const char *command;
    // A method whose request is held, a transfer that is held, or nothing.
    const char *stalledMethod = nullptr;
    bool heldTransfer = false;
    Quit quit = Quit::BySignal;
    // Whether the host gets the time to show the window and load its pages, or quits at once.
    bool waitForWindow = true;
};

constexpr char shareLocal[] = R"({"op": "show", "type": 2, "ext": {"pageType": "Page_OpenShare",
    "opSource": "startpage", "showCollaborationWeb": true, "fileName": "plan.docx",
    "localPath": "$FILE", "filePath": "$FILE"}})";
constexpr char shareCloud[] = R"({"op": "show", "type": 2, "ext": {"pageType": "Page_OpenShare",
    "opSource": "startpage", "showCollaborationWeb": true, "fileName": "plan.docx",
    "fileId": "42", "groupId": "20"}})";
constexpr char sendCloud[] = R"({"op": "show", "type": 8,
    "ext": {"fileName": "plan.docx", "fileId": "42", "groupId": "20"}})";

const QuitCase quitCases[] = {
    {"TestWindow", R"({"op": "show", "type": 1})"},
    {"ShareDialog", shareLocal},
    {"FolderSelector",
     R"({"op": "show", "type": 3, "args": {"operation": 1, "fileName": "plan.docx"}})"},
    {"AccessRecord",
     R"({"op": "show", "type": 4, "args": {"fileId": "42", "groupId": "20", "fileName": "plan.docx"}})"},
    {"DocumentApproval", R"({"op": "show", "type": 5, "ext": {"fileId": "42"}})"},
    {"Router", R"({"op": "create", "type": 6, "ext": {"action": "FilePermissionApproval"}})"},
    {"RecentlyDeleted", R"({"op": "show", "type": 7, "ext": {"callFrom": "drive",
        "nameList": ["plan.docx", "Photos"], "typeList": [false, true]}})"},
    {"SendFile",
     R"({"op": "show", "type": 8, "ext": {"fileName": "plan.docx", "filePath": "$FILE"}})"},
    {"RetryUploads", R"({"op": "show", "type": 9,
        "ext": {"Action": 51, "RemainingStorage": "12 GB", "FilesizeLimit": "2 GB"}})"},
    {"ShareDialogWaitingForTheService", shareCloud, "getFileInfoAndLinkInfoV3"},
    {"SendFileDownloading", sendCloud, nullptr, true},
    {"ShareDialogAtEndOfInput", shareLocal, nullptr, false, Quit::ByEndOfInput},
    {"ShareDialogWaitingAtEndOfInput", shareCloud, "getFileInfoAndLinkInfoV3", false,
     Quit::ByEndOfInput},
    {"SendFileDownloadingAtEndOfInput", sendCloud, nullptr, true, Quit::ByEndOfInput},
    {"ShareDialogJustRequested", shareLocal, nullptr, false, Quit::BySignal, false},
};

class QuittingHost : public testing::TestWithParam<QuitCase>
{
};

// A sanitizer reports on standard error and may leave the exit code alone.
bool hasSanitizerReport(const QByteArray &errors)
{
    return errors.contains("ERROR: AddressSanitizer") || errors.contains("runtime error:")
        || errors.contains("ERROR: LeakSanitizer");
}

TEST_P(QuittingHost, ExitsWithZeroAndNoSanitizerReport)
{
    const QuitCase &quitCase = GetParam();
    SyncService service;
    service.addFile({{"id", "42"}, {"groupId", "20"}}, "cloud bytes");
    if (quitCase.stalledMethod)
        service.stall(quitCase.stalledMethod);
    if (quitCase.heldTransfer)
        service.holdTransfers();
    const QString document = writeFile("documents/plan.docx");

    HostProcess host({}, HostProcess::WaitUntilReady, HostProcess::CaptureErrors);
    host.send(json(QByteArray(quitCase.command).replace("$FILE", document.toUtf8())));
    if (quitCase.waitForWindow) {
        EXPECT_FALSE(host.takeEvent("shown")["id"].toString().isEmpty());
        if (quitCase.stalledMethod) {
            ASSERT_TRUE(service.waitFor(quitCase.stalledMethod));
        }
        if (quitCase.heldTransfer) {
            ASSERT_TRUE(service.waitFor("downloadFileFromCloud"));
        }
        // Long enough for a page to be loading or loaded; either way the host must quit cleanly.
        QTest::qWait(1500);
    }

    if (quitCase.quit == Quit::BySignal)
        host.terminate();
    else
        host.finish();
    const QByteArray errors = host.errors();
    EXPECT_FALSE(hasSanitizerReport(errors)) << errors.toStdString();
    EXPECT_TRUE(host.takeEvents("error").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(AnyWindowOrWork, QuittingHost, testing::ValuesIn(quitCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
