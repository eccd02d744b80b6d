#pragma once

#include "ozmlite/web/scheme.h"

#include <QWebEngineUrlSchemeHandler>

namespace ozmlite {

// Answers the browser's requests for custom schemes with the images of their handlers.
class SchemeServer : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // Does not start the engine.
    static void addScheme(const KxWebViewScheme &scheme);

    void requestStarted(QWebEngineUrlRequestJob *job) override;
};

} // namespace ozmlite
