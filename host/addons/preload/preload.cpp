// The add-on that keeps web views whose pages have gone, browser running, for the next page.

#include <ozmlite/web/web_view_container.h>

#include <QApplication>

namespace {

constexpr int spareViewsPerKey = 2;

// The hidden parent of the spare containers. It goes before the application does, because a view
// must not outlive the browser engine.
class Shelf : public QWidget
{
public:
    // Null once the application has begun to quit.
    static Shelf *instance()
    {
        static const QPointer<Shelf> shelf = new Shelf;
        return shelf;
    }

    QMultiHash<QString, KxWebViewContainer *> containers;

private:
    Shelf()
    {
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { delete this; });
    }
};

} // namespace

extern "C" KxWebViewContainer *GetAvailablePreloadHelixContainer(const QString &key)
{
    Shelf *shelf = Shelf::instance();
    return shelf ? shelf->containers.take(key) : nullptr;
}

extern "C" bool RecoveryContainer(const QString &key, KxWebViewContainer *container)
{
    Shelf *shelf = Shelf::instance();
    if (!shelf || !container->getWebView() || !container->isBrowserCreated()
        || shelf->containers.count(key) >= spareViewsPerKey) {
        return false;
    }

    // Nothing of the last page may reach the next one.
    if (QObject *page = container->parent())
        container->disconnect(page);
    container->setJavaScriptObject("clientAPI", nullptr);
    container->clearDragArea();
    container->disableScrollBar(false);
    container->loadURL(QUrl("about:blank"));
    container->setWebViewParent(shelf);

    shelf->containers.insert(key, container);
    return true;
}
