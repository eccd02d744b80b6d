#include "e2e/share_dialog.h"
#include "support/web_page.h"

#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>

#include <QAbstractButton>

namespace {

enum class Fault { Failed, Refused, Garbled, Unanswered, ServiceKilled };

struct Step
{
    const char *method;
    bool localFile;
};

constexpr Step roadToALink[] = {
    {"getUserIdentityInfo", false},  {"getFileInfoAndLinkInfoV3", false},
    {"getFileInfoV5", false},        {"getShareInfoByIdV5", false},
    {"getGroupInfo", false},         {"getSecureFileInfo", false},
    {"operationShareLinkV5", false}, {"getMetaDataInfoByFilePath", true},
    {"uploadRoamingFile", true},     {"getRoamingFileStateEx", true},
    {"getCloudFileInfo", true},
};

class ShareDialogFaults : public ShareDialogTest,
                          public testing::WithParamInterface<std::tuple<Step, Fault>>
{
protected:
    // The switch, or Retry: what the user presses to get on.
    QAbstractButton *wayOn() const
    {
        if (const QWidget *error = page("Page_Error")) {
            for (QAbstractButton *button : error->findChildren<QAbstractButton *>()) {
                if (button->text() == "Retry")
                    return button;
            }
        }
        return shareSwitch();
    }

    // False when the dialog is left with a spinner, a dot or a switch that is on for nothing.
    bool goOnUntil(const std::function<bool()> &arrived)
    {
        constexpr int mostClicks = 4;
        for (int clicks = 0; clicks <= mostClicks; ++clicks) {
            if (!waitUntil([&] { return arrived() || wayOn(); }))
                return false;
            if (arrived())
                return true;
            if (QAbstractButton *button = wayOn())
                button->click();
        }
        return false;
    }

    void inject(const QString &method, Fault fault)
    {
        switch (fault) {
        case Fault::Failed:
            return service.fail(method, 1);
        case Fault::Refused:
            return service.refuse(method, "serverError", {}, 1, 1);
        case Fault::Garbled:
            return service.garble(method, 1);
        case Fault::Unanswered:
        case Fault::ServiceKilled:
            return service.stall(method, 1);
        }
    }
};

TEST_P(ShareDialogFaults, LeaveAWayOnToTheLink)
{
    const auto [step, fault] = GetParam();
    const QString method = step.method;
    // The upload falls back on the save dialog.
    configureHost("syncService/saveDialog", "save");
    // A user with a number is not looked up before the link is made.
    if (method == "getUserIdentityInfo")
        configureHost("account/phoneNumber", "");
    if (fault == Fault::Unanswered) {
        // Read when the proxy connects.
        configureHost("syncService/replyDeadlineMs", 2000);
        service.kill();
        service.start();
    }
    inject(method, fault);

    open(step.localFile ? localRequest("plan.docx") : cloudRequest("1001", "plan.docx"));
    ASSERT_TRUE(goOnUntil([&] { return service.count(method) > 0; }));
    if (fault == Fault::ServiceKilled) {
        service.kill();
        ASSERT_TRUE(waitUntil([&] { return wayOn() || !shownLink().isEmpty(); }));
        // The error page may have started it already.
        ASSERT_TRUE(KCoreApplication::getCloudSvrProxy()->ensureService());
    }
    // An answer without a verdict counts as "not verified".
    if (method == "getUserIdentityInfo" && fault == Fault::Garbled) {
        ASSERT_TRUE(waitForScript(window, "document.getElementById('field').value = 'Alex'"));
        ASSERT_TRUE(clickInPage(window, "#submit"));
    }
    EXPECT_TRUE(goOnUntil([&] { return !shownLink().isEmpty(); }));
}

std::string caseName(const testing::TestParamInfo<ShareDialogFaults::ParamType> &info)
{
    const char *const faults[] = {"Failed", "Refused", "Garbled", "Unanswered", "ServiceKilled"};
    const auto [step, fault] = info.param;
    return std::string(step.method) + '_' + faults[int(fault)];
}

INSTANTIATE_TEST_SUITE_P(BadAnswer, ShareDialogFaults,
                         testing::Combine(testing::ValuesIn(roadToALink),
                                          testing::Values(Fault::Failed, Fault::Refused,
                                                          Fault::Garbled)),
                         caseName);

// Both end as a failed request. They are tried where the dialog has a way of its own to wait.
constexpr Step waitingPlaces[] = {
    {"getFileInfoAndLinkInfoV3", false},
    {"operationShareLinkV5", false},
    {"getMetaDataInfoByFilePath", true},
    {"getRoamingFileStateEx", true},
};

INSTANTIATE_TEST_SUITE_P(NoAnswer, ShareDialogFaults,
                         testing::Combine(testing::ValuesIn(waitingPlaces),
                                          testing::Values(Fault::Unanswered, Fault::ServiceKilled)),
                         caseName);

// Newest and 2023 windows, by the year of the second.
class ShareDialogAfterServiceRestart : public ShareDialogTest,
                                       public testing::WithParamInterface<int>
{
};

TEST_P(ShareDialogAfterServiceRestart, NextLocalDocumentReachesItsLink)
{
    if (GetParam() == 2023)
        configureHost("productSwitches/isSupportShareAndCooperationV2", false);
    open(localRequest("plan.docx"));
    ASSERT_TRUE(turnSwitchOn());
    ASSERT_TRUE(waitUntil([&] { return shownLink().contains("/l/"); }));
    const QString firstLink = shownLink();
    window->close();

    service.kill();
    open(localRequest("notes.docx"));
    ASSERT_TRUE(turnSwitchOn());
    EXPECT_TRUE(waitUntil([&] {
        const QString link = shownLink();
        return link.contains("/l/") && link != firstLink;
    }));
}

INSTANTIATE_TEST_SUITE_P(, ShareDialogAfterServiceRestart, testing::Values(2024, 2023));

} // namespace
