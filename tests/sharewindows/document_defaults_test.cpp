#include "share/windows/jobs/document_defaults.h"
#include "support/fixture.h"

TEST(DocumentDefaults, PermissionComesFromTheKindUnlessConfigured)
{
    struct Case
    {
        const char *fileName;
        const char *remote;
        const char *edition;
        const char *permission;
    };
    constexpr char editableText[] = R"({"enabled": true, "nuv": "Editable"})";
    const Case cases[] = {
        {"a.docx", "", "", "Viewable"},
        {"a.xlsx", "", "", "Editable"},
        {"a.epub", "", "", "Viewable"},
        {"a.zip", "", "", "Editable"},
        {"Untitled", "", "", "Viewable"},
        {"a.docx", editableText, "", "Editable"},
        {"a.docx", "", editableText, "Editable"},
        {"a.docx", R"({"nuv": "Editable"})", editableText, "Viewable"},
        {"a.docx", R"({"enabled": true, "nuv": 1})", "", "Viewable"},
        {"a.docx", "{broken", "", "Viewable"},
    };
    for (const Case &each : cases) {
        configureHost("remoteConfiguration/60/61689/sharePermission", each.remote);
        configureHost("editionSwitches/sharePermission/value", each.edition);
        QJsonObject args{{"fileName", each.fileName}, {"appName", "vyp:2"}};
        KNuvShare::updateDocDefaultSharePermission(args);
        EXPECT_EQ(args.value("sharePermission"), each.permission)
            << each.fileName << ' ' << each.remote << ' ' << each.edition;
    }
}

TEST(DocumentDefaults, PageDataSuppliesIdsOnlyWhileThereAreNone)
{
    QJsonObject args{{"fileId", "0"}};
    KNuvShare::takeFileIdsFromPageData(args, {{"fileId", "7"}, {"groupId", "-1"}, {"corpId", "5"}});
    KNuvShare::takeFileIdsFromPageData(args, {{"fileId", "8"}, {"groupId", "20"}, {"corpid", "6"}});
    EXPECT_EQ(args, json(R"({"fileId": "7", "corpid": "5"})"));
}
