#pragma once

#include "share/workflows/link_workflow_base.h"

// Serves the page actions that lead to another page: enabling or resetting the link, and the web
// pages. "action" is the PageAction, "data" the page's trigger data.
class KNuvSharePageSwitchRefreshWorkFlow : public KNuvShareLinkWorkFlowBase
{
    Q_OBJECT

public:
    explicit KNuvSharePageSwitchRefreshWorkFlow(QObject *parent = nullptr);

protected:
    void doWorkFlow() override;

private:
    void slot_getMetaDataFinished(bool ok, const QString &result);
    void slot_enableShareLinkFinished(bool ok, const QString &result);

    void doPageAction();
    void doOpenShare();
    void doSettingsTab(ShareEnum::PageType page, const QString &tab);
    void doShareCode(ShareEnum::PageAction action);
    void doPageJump();

    QJsonObject triggerData() const { return m_params["data"].toObject(); }
    // The file that the page asks about; empty when no address can be built for it.
    QString addressedFileId() const;
    void emitPage(ShareEnum::PageAction action, const QString &pageKey, const QJsonObject &data);

    ShareEnum::PageAction m_pageAction = ShareEnum::Action_DoNothing;
};
