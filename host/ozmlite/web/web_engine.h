#pragma once

#include <QUrl>

namespace ozmlite {

// Every program that may show a web view calls this before it makes its application object.
void prepareWebEngine();

// Starts the browser engine now, which otherwise delays the first web view by half a second.
void startWebEngine();

// Whether a page is local or lies under one of the domain manager's domains.
bool isTrustedPage(const QUrl &page);

} // namespace ozmlite

class KxUserAgentUtil
{
public:
    // Holds no ";", so that it can travel as a cookie's value.
    static QString getUserAgent();
};
