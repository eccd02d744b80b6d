#include "ozmlite/app/account_sdk.h"

#include <pelo/profile.h>

namespace kacctoutsdk {
namespace {

QJsonValue accountValue(const QString &key)
{
    return pelo::profile::value("account/" + key);
}

} // namespace

QMap<QString, qint64> IPrivilegeService::query(const QStringList &names) const
{
    const QJsonObject privileges = accountValue("privileges").toObject();
    QMap<QString, qint64> held;
    for (const QString &name : names) {
        if (privileges.contains(name))
            held.insert(name, privileges[name].toVariant().toLongLong());
    }
    return held;
}

int IAccount::accountType() const
{
    const QString company = companyId();
    return accountValue("type").toInt(company.isEmpty() || company == "0" ? Personal : Company);
}

QString IAccount::companyId() const
{
    return accountValue("companyId").toString();
}

bool IAccount::isLoggedIn() const
{
    return accountValue("signedIn").toBool();
}

const IPrivilegeService *IAccount::privilegeService() const
{
    return isLoggedIn() ? &m_privileges : nullptr;
}

KAccountSdkProxy::KAccountSdkProxy()
{
    qRegisterMetaType<AccountEventType>();
}

const IAccount *KAccountSdkProxy::getAccount(const QString &) const
{
    return pelo::profile::value("account").isObject() ? &m_account : nullptr;
}

void KAccountSdkProxy::login(const QVariantMap &request)
{
    pelo::profile::appendRecord("logins", {{"source", request.value("bizSrc").toString()}});
    QMetaObject::invokeMethod(
        this, [this, request] { finishLogin(request); }, Qt::QueuedConnection);
}

void KAccountSdkProxy::finishLogin(const QVariantMap &request)
{
    const QString outcome = accountValue("signInOutcome").toString();
    if (outcome == "wait")
        return;
    if (outcome == "handOver")
        return emit accountEventNotify(AccountEventType::LoginHandedOver, {});
    if (outcome != "succeed" || !pelo::profile::setValue("account/signedIn", true))
        return emit accountEventNotify(AccountEventType::LoginCanceled, {});

    if (const auto task = request.value("callbackTask").value<AccountCallbackTask>())
        task(request);
    emit accountEventNotify(AccountEventType::LoginSucceeded, {});
}

} // namespace kacctoutsdk
