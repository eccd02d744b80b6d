#pragma once

#include <QLibrary>
#include <QPointer>

class KxWebViewContainer;

// The way to the host's add-on that keeps web views ready. Without the add-on it offers no
// container and takes none back.
class PreloadContainerLibrary
{
public:
    PreloadContainerLibrary();

    KxWebViewContainer *getAvailableContainer(const QString &key) const;
    bool recoveryContainer(const QString &key, KxWebViewContainer *container) const;

private:
    QPointer<QLibrary> m_library;
};
