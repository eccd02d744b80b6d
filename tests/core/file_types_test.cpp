#include "core/file_types.h"
#include "core/share_url_gate.h"
#include "support/fixture.h"

#include <pelo/settings.h>

using namespace KCloudModuleUtil;

namespace {

QJsonObject sharedFile(const QJsonObject &changes = {})
{
    QJsonObject file{{"fileId", "1"}, {"groupId", "2"}, {"fileName", "a.docx"}};
    for (auto change = changes.begin(); change != changes.end(); ++change)
        file.insert(change.key(), *change);
    return file;
}

} // namespace

TEST(FileTypes, WithoutTheSettingOnlyKnownEndingsAreOnline)
{
    EXPECT_TRUE(isOnlineFile("a.OTL"));
    for (const char *path : {"a.docx", "a.dbt.docx", "otl", "a.nuvsc", ""})
        EXPECT_FALSE(isOnlineFile(path)) << path;
}

TEST(FileTypes, SettingSwitchAndHostAddOnlineTypes)
{
    pelo::KNUVCloudSettings().setValue("onlineFileFormat", ".abc;");
    configureHost("editionSwitches/NuvScanFormat", true);
    configureHost("fileTypes/board/online", true);

    for (const char *path : {"a.abc", "a.nuvsc", "a.board"})
        EXPECT_TRUE(isOnlineFile(path)) << path;
    EXPECT_FALSE(isOnlineFile("a.docx"));
    EXPECT_TRUE(isExportSupportedSuffix("NUVSC"));
}

TEST(FileTypes, OnlySomeTablesIgnoreCase)
{
    EXPECT_TRUE(isRadareSuffix("docx"));
    EXPECT_FALSE(isRadareSuffix("DOCX"));
    EXPECT_FALSE(isRadareSuffix("vyp"));
    EXPECT_FALSE(isRegularDocumentSuffix("otl"));
    EXPECT_TRUE(isRegularDocumentSuffix("OTL"));
    EXPECT_TRUE(isExportSupportedSuffix("DOCX"));
    EXPECT_TRUE(isPdfFile("/a.b/c.PDF"));
    EXPECT_FALSE(isPdfFile("/a.pdf/c"));
}

TEST(FileTypes, DialogFilterPairsEachLabelWithItsPatterns)
{
    const QStringList parts = openFileDialogFilter().split('|');
    ASSERT_EQ(parts.size(), 32);
    EXPECT_EQ(parts.mid(0, 2), QStringList({"All Files(*.*)", "*.*"}));
    EXPECT_EQ(parts[2],
              "Normal Files(NUV/Word Files;QZ/Excel Files;VYP/PowerPoint Files;Pdf Files)");
    EXPECT_EQ(parts[3], QStringList({parts[5], parts[7], parts[9], "*.pdf"}).join(';'));
    EXPECT_EQ(parts[30], "Access Databases(*.mdb;*.accdb)");
}

TEST(ShareUrlGate, ReportsEachDecisionAndSamplesOnlySuccesses)
{
    pelo::KPluginsSettings().setValue("knuvcloudmodule/SharePageV4UsageReportPb", 50);
    const std::pair<QJsonObject, QString> cases[] = {
        {sharedFile(), ""},
        {sharedFile({{"corpid", 7}}), ""},
        {sharedFile({{"corpid", "7"}}), "corpid not 0"},
        {{}, "not personal account or param is empty"},
        {sharedFile({{"fileId", 1}, {"groupId", ""}}), "fileId is empty"},
        {sharedFile({{"groupId", ""}, {"fileName", ""}}), "groupId is empty"},
        {sharedFile({{"fileName", ""}}), "fileName is empty"},
        {sharedFile({{"fileName", "notes"}}), "suffix is empty"},
        {sharedFile({{"fileName", "a.DBT"}}), "dbt not support"},
    };
    for (const auto &[file, reason] : cases) {
        const bool allowed = reason.isEmpty();
        EXPECT_EQ(canUseShareUrlV4(file), allowed) << qPrintable(reason);

        const QJsonObject event = pelo::profile::records("events").last();
        EXPECT_EQ(event["name"].toString(), "share_file_cooperater_sharepagev4usage");
        EXPECT_EQ(
            event["params"].toObject(),
            QJsonObject({{"result", allowed ? "1" : "0"}, {"reason", reason}, {"pb", "100"}}));
        EXPECT_EQ(event["probability"].toInt(), allowed ? 100 : 1);
    }

    configureHost("account/companyId", "9");
    EXPECT_TRUE(waitUntil([] { return !canUseShareUrlV4(sharedFile()); }));
}

TEST(ShareUrlGate, SwitchedOffItRefusesWithoutAReport)
{
    configureHost("remoteConfiguration/60/57759/useShareUrlV4", false);
    EXPECT_FALSE(canUseShareUrlV4(sharedFile()));
    EXPECT_TRUE(pelo::profile::records("events").isEmpty());
}
