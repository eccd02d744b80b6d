#include "share/common/elide.h"
#include "share/common/group_key.h"
#include "share/common/share_source.h"
#include "share/common/type_tables.h"
#include "support/fixture.h"

using namespace KNuvShare;

TEST(ShareEnum, KeysAreExactAndUnknownOnesMeanNone)
{
    EXPECT_EQ(enumToString(ShareEnum::Page_RefreshOnly), "Page_RefreshOnly");
    EXPECT_TRUE(enumToString(ShareEnum::PageType(28)).isNull());
    EXPECT_EQ(stringToEnum<ShareEnum::PageType>("Page_Empty"), 27);
    EXPECT_EQ(stringToEnum<ShareEnum::PageAction>("Action_OpenSystemShare"), 45);
    for (const char *name : {"", "page_empty", "KNuvShare::ShareEnum::Page_Empty", "Action_QQ"})
        EXPECT_EQ(stringToEnum<ShareEnum::PageType>(name), ShareEnum::Page_RefreshOnly) << name;
}

TEST(TypeTables, SuffixBelongsToTheFirstComponentThatListsIt)
{
    const std::tuple<QString, int, QString> cases[] = {
        {"TXT", 0, "nuv"}, {"xlsx", 1, "qz"}, {"pptx", 2, "vyp"}, {"tabulo", 6, "tabulo"},
        {"form", 7, ""},   {"csv", 11, ""},   {"", -1, ""},       {"do", -1, ""}};
    for (const auto &[suffix, type, application] : cases) {
        EXPECT_EQ(getComponentTypeBySuffix(suffix), type) << qPrintable(suffix);
        EXPECT_EQ(getAppNameBySuffix(suffix), application);
    }
}

TEST(TypeTables, OnlyOfficeApplicationsHaveAComponentType)
{
    configureHost("application/name", "QZ");
    EXPECT_EQ(getComponentTypeByAppName(), ComponentSpreadsheet);
    configureHost("application/name", "otl");
    EXPECT_EQ(getComponentTypeByAppName(), ComponentNone);
}

TEST(TypeTables, EmptySuffixLeavesTheDecisionToTheComponent)
{
    EXPECT_TRUE(isSupportedComponentFile("PDF", ComponentWriter));
    EXPECT_FALSE(isSupportedComponentFile("txt", ComponentWriter));
    EXPECT_TRUE(isSupportedComponentFile("", ComponentPdf));
    EXPECT_FALSE(isSupportedComponentFile("", ComponentOtl));

    EXPECT_TRUE(canConvertToOnlineDocument(ComponentWriter, ""));
    EXPECT_FALSE(canConvertToOnlineDocument(ComponentSpreadsheet, "XLSB"));
    EXPECT_FALSE(canConvertToOnlineDocument(ComponentNone, "docx"));
    EXPECT_FALSE(canConvertToOnlineDocument(ComponentPdf, ""));
}

TEST(TypeTables, OnlyMediaSuffixesIgnoreCase)
{
    EXPECT_TRUE(isMediaSuffix("MP4"));
    EXPECT_TRUE(isInstallPackageSuffix("exe") && !isInstallPackageSuffix("EXE"));
    EXPECT_TRUE(isEditableSuffix("docx") && !isEditableSuffix("DOCX"));
    EXPECT_TRUE(isSharePageDataKey("fileInfo") && !isSharePageDataKey("fileinfo"));
}

TEST(ShareSource, UnknownSourceKeepsThePreviousOne)
{
    EXPECT_EQ(currentShareSource(), ShareEnum::UnkonwSource);
    updateShareSource("zeph");
    updateShareSource("StartPage");
    EXPECT_EQ(enumToString(currentShareSource()), "Zephdesk");
}

TEST(GroupKey, IsTheFileIdOrAPathWithoutSeparators)
{
    EXPECT_EQ(cooperateInfoGroupKey({{"fileId", "12"}, {"localPath", "/a"}}), "12");
    EXPECT_EQ(cooperateInfoGroupKey({{"localPath", "/a?>"}}), "L2E_Pg");
}

TEST(Elide, MissingWidthMeansTheDefaultOrNoLimit)
{
    const QString name(200, 'w');
    EXPECT_EQ(elidedTextByTheme(name, 0, "None"), elidedTextByTheme(name, 340, "None"));
    EXPECT_LT(elidedTextByTheme(name, 100, "None").size(),
              elidedTextByTheme(name, 0, "None").size());

    QString text = name;
    elideText(QFont(), text, 0);
    EXPECT_EQ(text, name);
}
