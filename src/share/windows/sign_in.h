#pragma once

#include "share/windows/window_context.h"

#include <ozmlite/app/account_sdk.h>

// Closes a share window when its user goes, and lets an action wait for the user to sign in.
class SignIn : public QObject
{
public:
    explicit SignIn(ShareWindowContext &window);

    // Starts the sign-in, after which the page action `data`["nextAction"] is replayed once.
    void doLogin(const QJsonObject &data);
    void dropPendingAction() { m_pendingAction = {}; }

private:
    void startAccountLogin();
    void slot_loginStatusChanged(bool loggedIn);
    void slot_accountSdkEventNotify(kacctoutsdk::AccountEventType type);
    void onLoginFinished();
    void onLoginCanceled();

    ShareWindowContext &m_window;
    QString m_userId;
    QJsonObject m_pendingAction;
};
