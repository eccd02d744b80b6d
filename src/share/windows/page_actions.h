#pragma once

#include "share/windows/generation_tables.h"

#include <QObject>

class ShareWindowCore;

// Turns what a page asks for, and a workflow's "nextAction", into work.
class PageActions : public QObject
{
public:
    explicit PageActions(ShareWindowCore &window);

    void slot_pageAction(const QJsonObject &message);
    // The actions that need nothing of a page, and so may also come from a workflow.
    void handleOtherPageAction(ShareEnum::PageAction action, const QJsonObject &data);

private:
    void dispatch(ShareEnum::PageAction action, const QJsonObject &message);
    void leavePage(ShareEnum::PageType type, PageExit exit, bool done);
    void returnFromSubPage(ShareEnum::PageType type, bool refresh);
    void restartWorkFlow();

    void startCollaboration(QJsonObject data);
    void showPdfWaitingPage(const QJsonObject &data);
    void switchToOpenSharePage(const QJsonObject &data);
    void finishRealNameAuth();
    void stopCollaboration();
    void updateSendFileButton(bool usable);
    void showErrorToast(const QString &text, int durationMs);

    bool isNewest() const;
    void close();

    ShareWindowCore &m_window;
};
