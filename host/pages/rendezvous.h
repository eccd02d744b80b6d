#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

// How the other processes of a profile find its page server.
namespace pages {

// Names in the profile's runtime folder. The lock is held while the server takes requests.
inline constexpr char runningLockName[] = "pages.running";
inline constexpr char tokenFileName[] = "pages.token";

// The key in host.json under which the server publishes its port. It stays there when the server
// has gone, and then anyone may listen on it.
inline constexpr char portSetting[] = "domains/port";

// Where the server shows that it holds the token: it answers a challenge with proof(token,
// challenge), which nobody without the token can work out.
inline constexpr char proofPath[] = "/_api/proof";
inline constexpr char challengeParameter[] = "challenge";

inline QByteArray proof(const QByteArray &token, const QByteArray &challenge)
{
    return QMessageAuthenticationCode::hash(challenge, token, QCryptographicHash::Sha256).toHex();
}

} // namespace pages
