#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QMessageAuthenticationCode>
#include <QNetworkInterface>

// How the other processes of a profile find its page server.
namespace pages {

// Names in the profile's runtime folder. The first lock is held by the server that a host
// started, while it takes requests; the second by the one that a host started in place of a
// server that could not prove itself.
inline constexpr char runningLockName[] = "pages.running";
inline constexpr char replacingLockName[] = "pages.replacing";
inline constexpr char tokenFileName[] = "pages.token";

// The key in host.json under which the server publishes its port. It stays there when the server
// has gone, and then anyone may listen on it.
inline constexpr char portSetting[] = "domains/port";

// Where the server shows that it holds the token: it answers a challenge with proof(token,
// challenge, the address at which it was asked), which nobody without the token can work out. The
// address is part of it, so that a server elsewhere cannot pass on the answer of ours.
inline constexpr char proofPath[] = "/_api/proof";
inline constexpr char challengeParameter[] = "challenge";

inline QByteArray proof(const QByteArray &token, const QByteArray &challenge,
                        const QHostAddress &address)
{
    return QMessageAuthenticationCode::hash(challenge + ' ' + address.toString().toLatin1(), token,
                                            QCryptographicHash::Sha256)
        .toHex();
}

// The cookie that the host sets in its browser for the server's sites, so that the server knows
// the user's own connections from others. Its value comes from the token and shows nothing of it.
inline constexpr char browserCookieName[] = "nuvbrowser";

inline QByteArray browserMark(const QByteArray &token)
{
    return QMessageAuthenticationCode::hash("browser", token, QCryptographicHash::Sha256).toHex();
}

// Every address of this machine on which a browser may look for a name under localhost. The
// server holds its port on each, since another account could otherwise answer there in its name.
inline QList<QHostAddress> loopbackAddresses()
{
    QList<QHostAddress> found{QHostAddress::LocalHost, QHostAddress::LocalHostIPv6};
    for (const QHostAddress &address : QHostInfo::fromName("localhost").addresses()) {
        if (address.isLoopback() && !found.contains(address))
            found.append(address);
    }
    // All of 127.0.0.0/8 leads to the loopback interface; an IPv6 address only where it has it.
    const QList<QHostAddress> present = QNetworkInterface::allAddresses();
    QList<QHostAddress> addresses;
    for (const QHostAddress &address : qAsConst(found)) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol || present.contains(address))
            addresses.append(address);
    }
    return addresses;
}

} // namespace pages
