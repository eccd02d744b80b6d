/*
 * Finds or makes a second system account and builds the setpriv command line that runs a program
 * as it. The constructor checks for root, setpriv and the account in turn, and stops at the first
 * that is lacking with the reason in m_whyNot. An empty m_whyNot is what marks the object as
 * usable; otherwise both ids stay 0, which are root's own.
 */
#include "support/second_account.h"

#include <QProcess>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace {

// scripts/setup makes it too, where it runs as root.
constexpr char accountName[] = "nuvother";

} // namespace

SecondAccount::SecondAccount()
{
    if (::geteuid() != 0) {
        m_whyNot = "only root can act as another account; run the tests as root to have this one";
        return;
    }
    if (QStandardPaths::findExecutable("setpriv").isEmpty()) {
        m_whyNot = "setpriv, of util-linux, is missing";
        return;
    }
    // Tests that run side by side may each try; useradd then fails for all but one.
    for (int attempt = 0; attempt < 3 && !::getpwnam(accountName); ++attempt) {
        QProcess::execute(
            "useradd",
            {"--system", "--no-create-home", "--shell", "/usr/sbin/nologin", accountName});
    }
    const passwd *account = ::getpwnam(accountName);
    if (!account) {
        m_whyNot =
            QString("there is no account %1, and useradd could not make it").arg(accountName);
        return;
    }
    m_userId = account->pw_uid;
    m_groupId = account->pw_gid;
}

QString SecondAccount::program() const
{
    return QStandardPaths::findExecutable("setpriv");
}

QStringList SecondAccount::arguments(const QString &command,
                                     const QStringList &commandArguments) const
{
    // --clear-groups drops the supplementary groups inherited from root, and "--" keeps setpriv
    // from taking the command's options as its own.
    return QStringList{"--reuid=" + QString::number(m_userId),
                       "--regid=" + QString::number(m_groupId), "--clear-groups", "--", command}
    + commandArguments;
}
