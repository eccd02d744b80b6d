#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>

namespace ozmlite {

class PageLoader;

// Runs the loads of a view through its PageLoader, and in a process that keeps a page server sees
// the pages of that server through its faults: a page waits, loading, while the server is proven
// or brought back; a page that stalls has the server proven again, and loads from the one that
// replaces it where it no longer answers; a page that meets the server gone, before or between its
// parts, loads again at the server that serves then before its failure is told; a page that goes
// by itself to a server beside which another has been started goes to the new one.
class ServedPageLoads : public QObject
{
    Q_OBJECT

public:
    explicit ServedPageLoads(PageLoader *loader);

    void load(const QUrl &url);
    void stop();
    bool isLoading() const;

signals:
    // As PageLoader's, once for each load.
    void ended(const QUrl &url, int httpCode, const QString &errorText, int errorCode);

private:
    // Drops what this knows of the load before, and the continuations that it waits for.
    void forget();
    void navigate(const QUrl &url);
    // Whether the document may go to the address, rather than to the same page of the server that
    // serves now, which it is then sent to.
    bool admits(const QUrl &url);
    void checkStall();
    void noteEnd(const QUrl &url, int httpCode, const QString &errorText, int errorCode);
    void failForWantOfServer(const QString &errorText, int errorCode);
    // Wraps a continuation so that it is dropped if another load or a stop comes first.
    template<typename Action>
    auto unlessSuperseded(Action action);

    PageLoader *m_loader;
    QTimer m_stallTimer;
    // The address that the view asked for, and the one that is being loaded.
    QUrl m_asked;
    QUrl m_loading;
    bool m_served = false;
    // While a load that this started runs: the engine tells the start of a load before its address.
    bool m_navigating = false;
    bool m_awaitingServer = false;
    QElapsedTimer m_sinceAsked;
    // Since a page last came.
    bool m_reloadedInPlace = false;
    int m_generation = 0;
};

} // namespace ozmlite
