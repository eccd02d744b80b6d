/*
 * Replaces the answer to one named request of a sync service at a time, runs a procedure that
 * depends on it, and compares the success flag and toast with a table. Each row runs its action
 * twice, first against an empty JSON object and then against text that is no JSON, and then gives
 * the request its normal answer back. The rows share one service and one stored file, so what a
 * row does to the share stays visible to the rows after it, and their order matters.
 */
#include "procedures/run_procedure.h"

namespace {

struct Outcome
{
    bool success;
    const char *toast;
};

// Merges into a copy, so the caller's object keeps its own keys; on a clash the value from extra
// wins. With file and a corpId of 7 it gives four keys, while file itself still has three.
QJsonObject withKeys(QJsonObject params, const QJsonObject &extra)
{
    for (auto entry = extra.begin(); entry != extra.end(); ++entry)
        params[entry.key()] = entry.value();
    return params;
}

} // namespace

// An answer that is an empty object is read with the defaults of its keys, and fails only where a
// key must be there; one that is no JSON tells nothing, and fails unless the state alone decides.
TEST(ServiceAnswers, EmptyIsReadWithDefaultsAndGarbledFails)
{
    configureHost("account/phoneNumber", "");
    SyncService service;
    // The rows name this file in three ways: by fileId 100, by linkId abc, which is the sid here,
    // and by localPath, which is the sourcePath here. A change to one must be made in the
    // parameters below too.
    service.addFile(json(R"({"id": "100", "sourcePath": "/docs/plan", "link": {"sid": "abc"}})"));
    service.addGroup(json(R"({"id": "20", "defaultRangeId": 2, "widestRange": "company"})"));

    const QJsonObject file = json(R"({"fileId": "100", "groupId": "20", "fileName": "plan.docx"})");
    const QJsonObject company = withKeys(file, {{"corpId", "7"}});
    const QJsonObject link = {{"linkId", "abc"}};
    // The status selects the request that a SetPermission row is about: the open row replaces the
    // answer to setupLinkPermissionV5, the close rows those to closeLinkV5 and getShareInfoByIdV5.
    const auto setStatus = [](const char *status) {
        const QJsonObject data = {{"range", "anyone"}, {"permission", "read"}, {"status", status}};
        return QJsonObject{{"fileId", "100"}, {"linkId", "abc"}, {"data", data}};
    };
    const QJsonObject localFile = {{"localPath", "/docs/plan"}};
    const Outcome succeeds = {true, ""};
    const Outcome failsQuietly = {false, ""};
    const Outcome failsOnNetwork = {false, networkError};
    const Outcome noLink = {false, "Failed to get link, please try again"};
    const Outcome noSecureInfo = {false, "getSecureFileInfo fail rpc"};
    const Outcome noCount = {false, "getCollaboratorsCountFinsih failed"};
    const Outcome noOnlineCount = {false, "getCollaboratorsOnlineCount failed"};
    const Outcome notStopped = {false, "Cannot close collaboration now. Retry later"};
    const Outcome cancelled = {true, "cancel share success"};
    const struct
    {
        // An action takes one row for each of its requests under test; method names the request
        // whose answer is replaced, while its other requests are answered normally.
        const char *action;
        QJsonObject params;
        const char *method;
        Outcome empty, garbled;
    } cases[] = {
        {"FetchShareBaseInfo", file, "getFileInfoV5", succeeds, failsOnNetwork},
        {"FetchShareBaseInfo", file, "getShareInfoByIdV5", succeeds, noLink},
        {"FetchShareBaseInfo", file, "getSecureFileInfo", noSecureInfo, noSecureInfo},
        {"FetchCollaborators", link, "getCollaborators", succeeds, failsQuietly},
        {"GetCollaboratorsCount", link, "getCollaboratorsCount", noCount, noCount},
        {"GetCollaboratorsOnlineCount", file, "getCollaboratorsOnlineCount", noOnlineCount,
         noOnlineCount},
        // The sync-assist panel takes its page from any answer but a violation.
        {"GetMetaData", file, "getFileInfoV5", succeeds, succeeds},
        {"GetMetaDataAndLinkInfo", file, "getFileInfoAndLinkInfoV3", succeeds, succeeds},
        {"GetShareLinkInfo", file, "getShareInfoByIdV5", succeeds, failsQuietly},
        {"FetchSharePermissions", company, "getCompanyPermissionRanges", succeeds, failsOnNetwork},
        {"EnableShareLink", file, "operationShareLinkV5", failsOnNetwork, failsOnNetwork},
        {"EnableShareLink", company, "getCompanyFilePermission", succeeds, failsOnNetwork},
        {"EnableShareLink", company, "getCompanyPermissionRanges", succeeds, failsOnNetwork},
        {"EnableShareLink", company, "openShareDCM", failsOnNetwork, failsOnNetwork},
        {"MakeShareUpload", localFile, "operationShareLinkV5", failsOnNetwork, failsOnNetwork},
        {"PrepareShareCheckout", localFile, "getMetaDataInfoByFilePath", succeeds, succeeds},
        {"CheckCertification", {}, "getUserIdentityInfo", succeeds, succeeds},
        {"ShareStopCollaboration", link, "setupLinkPermissionV5", notStopped, notStopped},
        {"SetPermission", setStatus("open"), "setupLinkPermissionV5", succeeds, failsOnNetwork},
        {"SetPermission", setStatus("close"), "closeLinkV5", succeeds, failsOnNetwork},
        {"SetPermission", setStatus("close"), "getShareInfoByIdV5", succeeds, failsOnNetwork},
        {"SendCollaRealFileLogic", file, "subscribeTransNotify", succeeds, succeeds},
        {"SendCollaRealFileLogic", file, "downloadFileFromCloud", succeeds, succeeds},
        // The state alone decides; last, since it ends the share.
        {"CancelShareLink", file, "cancelFileShare", cancelled, cancelled},
    };
    for (const auto &[action, params, method, empty, garbled] : cases) {
        // The trace names the row even when an expectation inside runProcedure fails, which
        // otherwise could not be told from its location.
        SCOPED_TRACE(QString("%1, %2").arg(action, method).toStdString());
        const std::pair<SyncService::Texts, Outcome> answers[] = {
            {{{"response", "{}"}}, empty},
            {{{"response", "not json"}}, garbled},
        };
        for (const auto &[answer, outcome] : answers) {
            SCOPED_TRACE(answer["response"].toStdString());
            service.answer(method, answer);
            const QJsonValue result = runProcedure(action, params);
            EXPECT_EQ(result["success"], outcome.success);
            EXPECT_EQ(toastOf(result), outcome.toast);
        }
        // Without this the next row would still meet the garbled answer. The second row, for
        // instance, expects the missing link toast, but a garbled getFileInfoV5 left over from the
        // first would give the network toast.
        service.restore(method);
    }
}
