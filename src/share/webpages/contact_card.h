#pragma once

#include <QObject>

class KPluginDependLoader;
class KxWebViewJSContext;

// Has the host's plug-in show a person's card for a web page.
class ContactCard : public QObject
{
public:
    using QObject::QObject;

    // Gives no answer at all while the feature is off or its plug-in is not ready.
    void show(KxWebViewJSContext &context);

private:
    bool checkIsDependPluginsOK();

    KPluginDependLoader *m_loader = nullptr;
};
