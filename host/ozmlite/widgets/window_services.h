#pragma once

#include <QObject>

class QWidget;

// Two services through which the suite keeps track of windows. Here they only note each call in the
// profile's journal "windows".

// Keeps the suite's tips from covering a window.
class KTipsClientMgr : public QObject
{
public:
    void registerWindow(int kind, int priority, const QWidget *window);
};

class KPlatformAPIProxy : public QObject
{
public:
    // The window has come up, or turned to another page.
    void presentWindow(const QWidget *window, bool pageChanged);
};

// Null when the host lacks the service.
KTipsClientMgr *tipsClientMgrInstance();
KPlatformAPIProxy *getPlatformAPIProxy();
