#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <map>
#include <memory>

// What a tool of the suite is started with.
struct KAppContext
{
    enum OpenMode { InCurrentApplication = 1, Standalone = 4 };

    QString appId;
    OpenMode mode = InCurrentApplication;
    // Where the user asked for the tool.
    QString source;
    // The widget that the tool's window belongs to.
    QPointer<QObject> parentWidget;
    QVariantMap params;
};

// An installed tool, such as the proofreader or a converter.
struct KApp
{
    QString directory;
    // Whether it has run in this process.
    bool isLoaded = false;
};

class KAppRunner
{
public:
    // The tools are other programs: the request is noted in the journal "apps". False for a tool
    // that is not installed.
    bool runApp(const QString &appId, const std::shared_ptr<KAppContext> &context,
                const QPointer<QObject> &requester = {});
};

// Knows the suite's tools; all are installed but those under "apps/missing" in host.json. It has
// loaded their list from the start, unless "apps/lazy" is set. GUI thread only.
class KAppMgr : public QObject
{
    Q_OBJECT

public:
    // Null when the host has no app manager.
    static KAppMgr *getInstance();

    KAppMgr();

    // Starts loading; loadFinished() follows later. Does nothing a second time.
    void init();
    bool isInited() const { return m_isInited; }
    bool isLoaded() const { return m_isLoaded; }

    // Both are null until loading has finished.
    KApp *getApp(const QString &appId);
    KAppRunner *getAppRunner() { return m_isLoaded ? &m_runner : nullptr; }

signals:
    void loadFinished();

private:
    bool m_isInited;
    bool m_isLoaded;
    std::map<QString, KApp> m_apps;
    KAppRunner m_runner;
};
