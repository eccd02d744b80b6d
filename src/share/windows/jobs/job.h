#pragma once

#include "share/windows/window_log.h"
#include "zephclient/service_call.h"

class KNuvShareOpenShareWidget;

// As LOG_SHARE, but a job's lines appear under the name of its window's class.
#define LOG_JOB(...) logForWindow(m_window, __func__, KCloudModuleUtil::formatText(__VA_ARGS__))

// A side job of a share window. It serves one request, and is abandoned when the window is reused,
// so that nothing it started reaches the next document.
class ShareJob : public QObject
{
    Q_OBJECT

public:
    explicit ShareJob(ShareWindowContext &window);

    // Stops reacting at once and deletes the job later: it may be further up the call stack.
    virtual void abandon();

protected:
    struct ToastStyle
    {
        // Before scaling.
        int offsetY;
        int durationMs;
    };
    static constexpr ToastStyle briefToast{14, 2000};
    static constexpr ToastStyle longToast{14, 3000};

    // The translation of a text of the share windows.
    static QString windowText(const char *text);

    // A job waits for one reply at a time, that of its latest request. It always comes.
    void ask(const QString &method, const ServiceArguments &arguments, const char *replySlot);
    void awaitReply(const QString &requestId) { m_requestId = requestId; }
    bool isAwaited(const QString &requestId) const;

    QString logName(const char *function) const;
    // The few lines that go straight to the host's logger, under the module's own name.
    static void writeHostLog(const QString &text);
    bool isGeneration(ShareGeneration generation) const;
    static bool isSharedFromComponent();
    QJsonObject &shareArgs() const { return m_window.state().shareArgs; }
    QString shareArg(const char *key) const;
    QString requestArg(const char *key) const;
    bool canDownload() const;

    // Adds the document's "fileName", "fileId" and "groupId".
    void sendCloudFile(ShareEnum::SourceFileType source, QJsonObject input = {});

    // Null unless that page is in front.
    KNuvShareOpenShareWidget *openSharePage() const;
    bool isLoadingPageShown() const;
    void releaseSendButton();
    void showToast(ToastType type, const char *text, ToastStyle style);
    void showError(const char *text, ToastStyle style) { showToast(ToastType::Error, text, style); }
    void closeWindow();
    // When nobody is signed in: opens the sign-in dialog, closes the window and returns true.
    bool leaveForSignIn(const QString &businessSource);

    ShareWindowContext &m_window;

private:
    QString m_requestId;
};
