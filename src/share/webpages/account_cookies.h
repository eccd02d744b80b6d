#pragma once

#include <QByteArray>
#include <QString>

class KxWebViewContainer;

// The address of a cloud service such as "marlo" or "qoz"; empty without a domain manager.
QString domainUrlByKey(const QString &key);

// The host's user agent in URL-safe base64.
QByteArray encodedUserAgent();

void setSidCookie(KxWebViewContainer *container, const QString &address, const QByteArray &value);
void setUaCookie(KxWebViewContainer *container, const QString &address, const QByteArray &value);

// Signs the user in on the drive, account and online-documents sites. Returns false, having set
// nothing, when nobody is signed in.
bool setAccountCookies(KxWebViewContainer *container, const QString &onlineDocsAddress);
