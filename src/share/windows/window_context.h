#pragma once

#include "core/widgets/toast_types.h"
#include "share/common/share_enum.h"

#include <QJsonObject>
#include <QPoint>
#include <QVariantMap>

#include <optional>

class KNuvSharePageBase;
class QDialog;

// The three share windows, oldest first.
enum class ShareGeneration { First, Second, Newest };

// What a share window knows about the request it serves.
struct ShareState
{
    // The request's extension map, which may hold objects and widgets.
    QVariantMap argumentMap;
    // The same as JSON, extended by the flow: the input of workflows.
    QJsonObject shareArgs;
    // What every new page receives.
    QJsonObject pageData;
    // What web pages offer to their content.
    QJsonObject webData;
    QJsonObject lastOutput;
    QString syncTaskId;
    // The workflow whose answer the share button waits for, while it waits with a time-out.
    std::optional<ShareEnum::PageWorkFlow> awaitedWorkFlow;
    // When the user left the flow to sign in or upload, in ms since the epoch; 0 when they have
    // not.
    qint64 interruptStart = 0;
};

// A share window as its collaborators see it.
class ShareWindowContext
{
public:
    virtual ShareGeneration generation() const = 0;
    virtual QDialog *dialog() = 0;
    virtual ShareState &state() = 0;

    virtual void showPage(ShareEnum::PageType type, const QJsonObject &data) = 0;
    virtual void refreshPage(const QJsonObject &data) = 0;
    // The page shown last, or null.
    virtual KNuvSharePageBase *frontPage() const = 0;
    virtual void setPageContentSize(const QSize &size) = 0;
    virtual void adjustPosition(bool ignoreCorner) = 0;

    virtual void startWorkFlow(ShareEnum::PageWorkFlow flow, const QJsonObject &params) = 0;
    virtual void workFlowDataChanged(ShareEnum::PageWorkFlow flow, bool ok,
                                     const QJsonObject &output) = 0;
    // An output that the window's own jobs make, in the form of a workflow's.
    virtual void slot_dataChanged(bool ok, const QJsonObject &output) = 0;
    virtual void slot_pageAction(const QJsonObject &message) = 0;
    virtual void handleOtherPageAction(ShareEnum::PageAction action, const QJsonObject &data) = 0;
    virtual void slot_dcInfoReport(const QString &type, const QString &action,
                                   const QString &operation, const QJsonObject &extra) = 0;

    // The offset is in pixels.
    virtual void doShowToast(ToastType type, const QString &text, const QPoint &offset,
                             int durationMs) = 0;
    virtual void resetShareSwitchButton() = 0;
    // Starts the sign-in, after which the page action `data`["nextAction"] is replayed.
    virtual void doLogin(const QJsonObject &data) = 0;
    virtual void storeCloseResult(const QJsonObject &result) = 0;

    // The host's object for callbacks by name; null when there is none, or it is gone.
    virtual QObject *receiverObject() const = 0;
    virtual QWidget *shareButtonWidget() const = 0;
    virtual QPoint rightCornerPos() const = 0;
    virtual bool isWidgetWillEmbed() const = 0;

protected:
    ~ShareWindowContext() = default;
};
