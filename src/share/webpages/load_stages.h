#pragma once

#include <QElapsedTimer>
#include <QString>

// How far a web page has come with its load, and the usage events that tell of it. `type` is what
// usageTypeOfPage gives.
class LoadStages
{
public:
    void addressKnown();
    void browserCreated(const QString &type);
    void loadFinished(const QString &type, bool ok, const QString &error = {});
    void pageRendered(const QString &type);

    bool isLoading() const;
    void loadStarted();
    void restartClock() { m_loadClock.start(); }

    void reportClose() const;

private:
    void enter(const QString &stage, const QString &type, const QString &process, bool ok,
               const QString &error = {});

    QString m_loadStage;
    QElapsedTimer m_loadClock;
    int m_loadTime = 0;
};

// Empty for most pages.
QString usageTypeOfPage(const QString &pageName);
