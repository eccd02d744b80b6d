#pragma once

#include "ozmlite/web/scheme.h"
#include "ozmlite/web/web_view.h"

#include <QObject>

// What a page object needs of the container that runs its page.
class KxWebViewJsApiRunner : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Null once the view's parent has destroyed it.
    virtual KxWebView *getWebView() const = 0;

    // All views share one browser profile, so the scheme serves them all, and its first handler
    // stays for as long as it lives. Only schemes that prepareWebEngine registers work.
    void addCustomScheme(const KxWebViewScheme &scheme);
};
