#pragma once

#include <QMap>
#include <QObject>
#include <QVariant>

#include <functional>

namespace kacctoutsdk {

enum class AccountEventType { LoginCanceled = 1, LoginSucceeded = 2, LoginHandedOver = 12 };

// Run after a successful sign-in, with the request that started it.
using AccountCallbackTask = std::function<bool(const QVariantMap &)>;

class IPrivilegeService
{
public:
    // Those of the named privileges that the account holds, with their values.
    QMap<QString, qint64> query(const QStringList &names) const;
};

// The profile's account, as it stands at each call. Usable from any thread.
class IAccount
{
public:
    enum Type { Personal = 1, Company = 2, Combined = 3 };

    int accountType() const;
    QString companyId() const;
    bool isLoggedIn() const;
    // Null while signed out.
    const IPrivilegeService *privilegeService() const;

private:
    IPrivilegeService m_privileges;
};

class KAccountSdkProxy : public QObject
{
    Q_OBJECT

public:
    KAccountSdkProxy();

    // Every client name gives the current account; null when the host has none.
    const IAccount *getAccount(const QString &clientName = {}) const;

    // Starts a sign-in, noted in the journal "logins". It ends later as "account/signInOutcome"
    // says. The request may hold "bizSrc" and an AccountCallbackTask under "callbackTask".
    void login(const QVariantMap &request);

signals:
    void accountEventNotify(kacctoutsdk::AccountEventType type, const QVariant &data);

private:
    void finishLogin(const QVariantMap &request);

    IAccount m_account;
};

} // namespace kacctoutsdk

Q_DECLARE_METATYPE(kacctoutsdk::AccountEventType)
Q_DECLARE_METATYPE(kacctoutsdk::AccountCallbackTask)
