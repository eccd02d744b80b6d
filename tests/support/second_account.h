#pragma once

#include <QStringList>

// Another account of this machine, for what another local user could do. Only root can act as it;
// made with useradd where it is missing. A test that needs it skips where it cannot be had:
//     const SecondAccount other;
//     if (!other.isThere())
//         GTEST_SKIP() << other.whyNot().toStdString();
class SecondAccount
{
public:
    SecondAccount();

    bool isThere() const { return m_whyNot.isEmpty(); }
    QString whyNot() const { return m_whyNot; }
    unsigned userId() const { return m_userId; }

    // The program and arguments for QProcess that run `command` as that account.
    QString program() const;
    QStringList arguments(const QString &command, const QStringList &commandArguments) const;

private:
    unsigned m_userId = 0;
    unsigned m_groupId = 0;
    QString m_whyNot;
};
