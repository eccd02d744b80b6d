/*
 * Lets a page action wait for a sign-in and closes the dialog when the user signs out or changes.
 * doLogin() stores the action and opens the sign-in; the login status signal later takes the
 * action out and sends it back to the window as a normal page action. Account events handle the
 * paths on which no login follows. Timing and step reports are made for the newest window only.
 */
#include "share/windows/sign_in.h"

#include "share/common/group_key.h"
#include "share/windows/share_request.h"
#include "usagereport/local_to_cloud_collector.h"
#include "usagereport/open_pane_timing_collector.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/app/core_application.h>

#include <QDateTime>
#include <QDialog>

using kacctoutsdk::AccountEventType;
using KNuvShare::encodedLocalPath;

namespace {

constexpr char businessSource[] = "start collaboration";

KCooperateInfoCollectLocalToCloud *localToCloud()
{
    return KCooperateInfoCollectLocalToCloud::instance();
}

} // namespace

SignIn::SignIn(ShareWindowContext &window)
    : m_window(window)
{
    connect(KZephUtil::instance(), &KZephUtil::sig_loginStatusChanged, this,
            &SignIn::slot_loginStatusChanged);
}

void SignIn::doLogin(const QJsonObject &data)
{
    const bool isNewest = m_window.generation() == ShareGeneration::Newest;
    // Stored before the sign-in opens, so that the action is there whenever the login signal
    // arrives.
    m_pendingAction = data;
    if (isNewest)
        startAccountLogin();
    else
        KZephUtil::showLoginDialog(businessSource);

    if (!isSharedFromDocument())
        return;
    m_window.dialog()->hide();
    if (isNewest)
        m_pendingAction.insert("redisplay", true);
}

void SignIn::startAccountLogin()
{
    ShareState &state = m_window.state();
    if (isSharedFromDocument() && m_window.isWidgetWillEmbed())
        m_window.dialog()->setProperty("detachEmbedded", true);
    state.interruptStart = QDateTime::currentMSecsSinceEpoch();
    localToCloud()->recordDetailStepBegin(encodedLocalPath(state.shareArgs), "login");

    kacctoutsdk::KAccountSdkProxy *account = KCoreApplication::getAccountSDK();
    if (!account)
        return;
    // This runs for every sign-in. Without the unique connection, a second attempt would have each
    // account event handled twice.
    connect(account, &kacctoutsdk::KAccountSdkProxy::accountEventNotify, this,
            &SignIn::slot_accountSdkEventNotify, Qt::UniqueConnection);
    const kacctoutsdk::AccountCallbackTask task = [](const QVariantMap &) { return true; };
    account->login({{"bizSrc", businessSource}, {"callbackTask", QVariant::fromValue(task)}});
}

void SignIn::slot_loginStatusChanged(bool loggedIn)
{
    if (!loggedIn) {
        m_window.dialog()->close();
        return;
    }

    const QString previousUser = std::exchange(m_userId, KZephUtil::instance()->getUserId());
    // An empty previous id means that no user was recorded yet, so the first sign-in is not a
    // change. Going from "u1" to "u2" is, and the action of the first user must not run for the
    // second.
    if (!previousUser.isEmpty() && previousUser != m_userId) {
        onLoginCanceled();
        m_window.dialog()->close();
        return;
    }

    // Emptied before the replay: the action runs once, and if it asks for another sign-in, the
    // action stored then is not wiped.
    const QJsonObject action = std::exchange(m_pendingAction, {});
    if (action.isEmpty())
        return;
    onLoginFinished();
    const QJsonObject trigger{{"data", action}, {"action", action["nextAction"].toString()}};
    m_window.slot_pageAction({{"trigger", trigger}});
}

void SignIn::slot_accountSdkEventNotify(AccountEventType type)
{
    const bool canceled = type == AccountEventType::LoginCanceled;
    // Outside a document the dialog stayed visible, so a cancelled sign-in only turns the share
    // switch off again. A document's dialog was hidden by doLogin() and is closed instead.
    if (!isSharedFromDocument()) {
        if (canceled)
            m_window.resetShareSwitchButton();
        return;
    }

    if (canceled)
        onLoginCanceled();
    if (canceled || type == AccountEventType::LoginHandedOver)
        m_window.dialog()->close();
}

void SignIn::onLoginFinished()
{
    if (m_window.generation() != ShareGeneration::Newest)
        return;

    ShareState &state = m_window.state();
    // Taking the start and zeroing it counts an interruption once. A start of 1000 and an end at
    // 6000 add 5000 ms; a start of 0 adds nothing.
    if (const qint64 start = std::exchange(state.interruptStart, 0)) {
        KOpenPaneTimingCollector::instance()->addInterruptTime(QDateTime::currentMSecsSinceEpoch()
                                                               - start);
    }
    localToCloud()->recordDetailStepFinish(encodedLocalPath(state.shareArgs), "login", true);
}

void SignIn::onLoginCanceled()
{
    if (m_window.generation() != ShareGeneration::Newest)
        return;
    // Ends the login step and its timing first, so that the final report comes after them.
    onLoginFinished();
    localToCloud()->reportLocalToCloudFinish(encodedLocalPath(m_window.state().shareArgs), false,
                                             true, "login cancel");
}
