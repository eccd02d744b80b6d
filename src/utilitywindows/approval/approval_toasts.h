#pragma once

#include <QCoreApplication>

class KLiteToastWidget;
class QWidget;

// The toasts that the approval page asks for. The one that reports success also closes the window.
class ApprovalToasts
{
    Q_DECLARE_TR_FUNCTIONS(KDocumentApprovalWidget)

public:
    explicit ApprovalToasts(QWidget *window)
        : m_window(window)
    {
    }

    // "waiting" or "openCollaboration"
    void show(const QString &type);

private:
    void showWaiting();
    void showReopened();
    KLiteToastWidget *newToast(const QString &text) const;

    QWidget *m_window;
    KLiteToastWidget *m_waiting = nullptr;
    KLiteToastWidget *m_reopened = nullptr;
};
