#include "workflows/running_workflow.h"

#include <QDir>

using namespace testing;

namespace {

struct SendRealFile : Test
{
    static QJsonObject params(const char *source, const QString &fileName = "plan.docx")
    {
        QJsonObject result = fileParams();
        result["action"] = source;
        result["fileName"] = fileName;
        result["cachePath"] = writeFile("cache/copy", "cached bytes");
        return result;
    }

    SyncService service;
    const QString downloads = QDir::home().filePath("Downloads");
};

const QStringList refusedCopy{"failed Action_UpdateSendFileBtnStatus", "failed toast"};

} // namespace

TEST_F(SendRealFile, CachedFileIsCopiedIntoDownloadsUnderAFreeName)
{
    configureHost("editionSwitches/SupportSendFileWindow", true);
    writeFile(downloads + "/50%1 off.docx", "older");
    writeFile(downloads + "/README");
    writeFile(downloads + "/README(1)");
    const std::pair<QString, QString> cases[] = {
        {"50%1 off.docx", "50%1 off(1).docx"}, {"README", "README(2)"}, {"../x.docx", "x.docx"}};
    for (const auto &[name, copy] : cases) {
        RunningWorkFlow flow(ShareEnum::SendCollaRealFile, params("SendFromCloudWithCache", name));
        EXPECT_THAT(flow.waitFor(1), ElementsAre("failed Action_OpenSendFileWindow"));
        EXPECT_EQ(flow.outputs[0].at("out/filePath").toString(), downloads + '/' + copy);
        EXPECT_EQ(readFile(downloads + '/' + copy), "cached bytes");
    }
    EXPECT_EQ(readFile(downloads + "/50%1 off.docx"), "older");
}

TEST_F(SendRealFile, ImpossibleCopyRestoresTheButtonAndSaysWhy)
{
    for (const char *name : {"", "..", "a/."}) {
        RunningWorkFlow flow(ShareEnum::SendCollaRealFile, params("SendFromCloudWithCache", name));
        EXPECT_EQ(flow.waitFor(2), refusedCopy) << name;
    }
    configureHost("application/deniedFolders", QJsonArray{downloads});
    RunningWorkFlow flow(ShareEnum::SendCollaRealFile, params("SendFromCloudWithCache"));
    EXPECT_EQ(flow.waitFor(2), refusedCopy);
    EXPECT_TRUE(QDir(downloads).isEmpty());
    EXPECT_EQ(pelo::profile::records("access").last()["event"].toString(), "released");
}

TEST_F(SendRealFile, CacheStandsInNeitherForTheCopyNorForARefusedDownload)
{
    RunningWorkFlow copied(ShareEnum::SendCollaRealFile, params("SendFromCloudWithCache"));
    EXPECT_THAT(copied.waitFor(1), ElementsAre("Action_openFilePathAndClose"));
    EXPECT_EQ(copied.outputs[0].at("out/localPath").toString(), downloads + "/plan.docx");

    service.addFile({{"id", "42"}, {"canDownload", false}});
    RunningWorkFlow refused(ShareEnum::SendCollaRealFile, params("SendFromCloudNotCache"));
    EXPECT_THAT(refused.waitFor(2),
                ElementsAre("failed toast", "failed Action_UpdateSendFileBtnStatus"));
}

TEST_F(SendRealFile, InDriveModeTheServiceSaysWhetherToDownload)
{
    configureHost("editionSwitches/SupportSendFileWindow", true);
    configureHost("application/driveMode", true);
    service.addFile({{"id", "42"}}, "cloud bytes");
    RunningWorkFlow flow(ShareEnum::SendCollaRealFile,
                         fileParams(R"({"action": "SendFromCloudNotCache"})"));
    EXPECT_THAT(flow.waitFor(1), ElementsAre("Action_StartDownload"));

    ASSERT_TRUE(waitUntil([&] {
        return service.call("queryFileState", {{"42", "{}"}})["42"].contains("plan.docx");
    }));
    flow.workflow->restart();
    EXPECT_EQ(flow.waitFor(2)[1], "failed Action_OpenSendFileWindow");
    EXPECT_EQ(readFile(flow.outputs[1].at("out/filePath").toString()), "cloud bytes");
}

TEST_F(SendRealFile, SendThatFollowsADownloadFailsRatherThanDownloadAgain)
{
    configureHost("editionSwitches/SupportSendFileWindow", true);
    configureHost("application/driveMode", true);
    service.addFile({{"id", "42"}}, "cloud bytes");
    QJsonObject sent = params("SendFromCloudWithCache");
    sent["followsDownload"] = true;
    const std::function<void()> faults[] = {
        [&] {
            service.answer("queryFileState", {{"42", R"({"isDownloaded": "0"})"}});
        },
        [&] { service.fail("queryFileState"); },
    };
    for (const auto &fault : faults) {
        fault();
        RunningWorkFlow flow(ShareEnum::SendCollaRealFile, sent);
        EXPECT_EQ(flow.waitFor(2), refusedCopy);
        EXPECT_EQ(flow.outputs.value(1).at("out/toast/text"), "File download failed");
    }
    EXPECT_EQ(service.count("queryFileState"), 2);
    EXPECT_EQ(service.count("downloadFileFromCloud"), 0);
}

TEST_F(SendRealFile, FileOnTheCloudDiskIsRevealedAsOneArgument)
{
    const QString path = writeFile("disk/a \"b\" c.docx");
    RunningWorkFlow flow(ShareEnum::SendCollaRealFile,
                         {{"action", "SendFromCloudNUVCloudDisk"}, {"syncFilePath", path}});
    EXPECT_THAT(flow.waitFor(1), ElementsAre("failed Action_PageClose"));
    EXPECT_EQ(pelo::profile::records("commands").last()["arguments"].toArray(), QJsonArray{path});
    EXPECT_EQ(flow.reports.value(0).value("position"), "cloud_node");
}

TEST_F(SendRealFile, ReplyThatDoesNotMentionTheFileLeadsToTheDownload)
{
    configureHost("editionSwitches/SupportSendFileWindow", true);
    configureHost("application/driveMode", true);
    service.addFile({{"id", "42"}}, "cloud bytes");
    service.answer("queryFileState", {{"7", R"({"isDownloaded": "1"})"}});
    RunningWorkFlow flow(ShareEnum::SendCollaRealFile,
                         fileParams(R"({"action": "SendFromCloudWithCache"})"));
    EXPECT_THAT(flow.waitFor(1), ElementsAre("Action_StartDownload"));
}
