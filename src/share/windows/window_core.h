#pragma once

#include "share/windows/page_actions.h"
#include "share/windows/page_stack.h"
#include "share/windows/panel_usage.h"
#include "share/windows/sign_in.h"
#include "share/windows/workflow_runner.h"

#include <memory>

class KNuvCloudWidgetLogic;
class PageScrollArea;
class ShareJobs;

// What the three share windows have alike: the state of the request, and the collaborators that
// work on it. A window adds its frame, its placement and the way in which its flow starts.
class ShareWindowCore : public ShareWindowContext
{
public:
    ShareGeneration generation() const override { return m_generation; }
    QDialog *dialog() override { return m_dialog; }
    ShareState &state() override { return m_state; }

    void refreshPage(const QJsonObject &data) override;
    KNuvSharePageBase *frontPage() const override;
    void startWorkFlow(ShareEnum::PageWorkFlow flow, const QJsonObject &params) override;
    void workFlowDataChanged(ShareEnum::PageWorkFlow flow, bool ok,
                             const QJsonObject &output) override;
    void slot_dataChanged(bool ok, const QJsonObject &output) override;
    void slot_pageAction(const QJsonObject &message) override;
    void handleOtherPageAction(ShareEnum::PageAction action, const QJsonObject &data) override;
    void slot_dcInfoReport(const QString &type, const QString &action, const QString &operation,
                           const QJsonObject &extra) override;
    void doShowToast(ToastType type, const QString &text, const QPoint &offset,
                     int durationMs) override;
    void resetShareSwitchButton() override;
    void doLogin(const QJsonObject &data) override;
    void storeCloseResult(const QJsonObject &result) override;

    QObject *receiverObject() const override { return m_receiverObject; }
    QWidget *shareButtonWidget() const override;
    QPoint rightCornerPos() const override;
    bool isWidgetWillEmbed() const override;
    void adjustPosition(bool) override {}

    // Gives the window the size of the page on show.
    virtual void fitCurrentPage() = 0;
    // For a page that has come back from under a sub-page.
    virtual void showPageBelow(KNuvSharePageBase *page) = 0;
    // The user is about to be asked to prove who they are.
    virtual void prepareForVerification() {}
    // After a workflow's step has failed and its output has been shown.
    virtual void makeFailureSeen(const QJsonObject &) {}
    // The window shares without showing itself: it stays a dot whatever page it is on.
    virtual bool isOnlyExecuteCollaboration() const { return false; }

    // Also for a window that is on show, which Qt alone would leave as it is.
    void changeModality(Qt::WindowModality modality);

    PageStack &pages() const { return *m_pages; }
    WorkFlowRunner &workFlows() { return m_workFlows; }
    PanelUsage &usage() { return m_usage; }
    ShareJobs &jobs() const { return *m_jobs; }

protected:
    ShareWindowCore(ShareGeneration generation, QDialog *dialog, KNuvCloudWidgetLogic *logic);
    ~ShareWindowCore();

    bool isSetUp() const { return m_pages != nullptr; }
    // The pages lie in an area of the window that scrolls them where the screen is too small.
    void createPageStack();
    PageScrollArea *pageArea() const { return m_pageArea; }
    // Reads the current request into the state.
    void loadRequest();
    // Title, size and window flags, the last two by the share's source.
    Qt::WindowFlags prepareFrame();
    // Drops everything of the request before, and ignores what is still under way for it.
    void forgetRequest();

    ShareState m_state;
    SignIn m_signIn;

private:
    void slot_notifyUserThumbnail(const QJsonObject &thumbnails);

    const ShareGeneration m_generation;
    QDialog *const m_dialog;
    KNuvCloudWidgetLogic *const m_logic;
    QPointer<QObject> m_receiverObject;
    QPointer<QWidget> m_embeddedAnchor;
    PageScrollArea *m_pageArea = nullptr;

    PanelUsage m_usage;
    WorkFlowRunner m_workFlows;
    PageActions m_actions;
    std::unique_ptr<PageStack> m_pages;
    std::unique_ptr<ShareJobs> m_jobs;
};
