#pragma once

#include <QString>

// Addresses of the cloud's pages, and the suite's page browser that shows them.
namespace KCloudModuleUtil {

// The host's URL for a domain key; empty when the host has none.
QString getDomainUrl(const QString &domainKey);
// Only the scheme and host of that URL, without its port.
QString getDomainBaseUrl(const QString &domainKey);

// Whether the page browser may show the address: http or https, with a host.
bool isBrowserAddress(const QString &url);

// These return whether the suite's executable was started.
bool launchPageBrowser(const QByteArray &payload);
bool openInPageBrowser(const QString &url, bool showToolbar);
bool openFeedbackPage(const QString &appName, const QString &productId, const QString &productName,
                      const QString &unitId, bool toFeedback);

} // namespace KCloudModuleUtil
