#pragma once

#include "share/workflows/workflow_base.h"

// Gathers what the open-share page shows: the cloud file, its metadata and link, who is online and,
// for somebody else's link, whether the user's real name is verified.
class KNuvSharePreCheckoutInfoWorkFlow : public KNuvShareWorkFlowBase
{
    Q_OBJECT

public:
    explicit KNuvSharePreCheckoutInfoWorkFlow(QObject *parent = nullptr);

protected:
    void doWorkFlow() override;

private:
    void startGetMetaData();
    void startGetShareLinkInfo();
    void startGetCollaboratorsOnlineCount();
    void startCheckCertification();
    void startCollaborationDelayIfNeeded();

    void slot_prepareShareCheckout(bool ok, const QString &result);
    void slot_timeout();
    void slot_getMetaDataInfoFinished(bool ok, const QString &result);
    void slot_getMetaDataAndLinkInfoFinished(bool ok, const QString &result);
    void slot_getLinkInfoFinished(bool ok, const QString &result);
    void slot_getCollaboratorsOnlineCount(bool ok, const QString &result);
    void slot_checkRealNameCertificationFinished(bool ok, const QString &result);
    void slot_delayOperation(bool ok, const QString &result);

    void beginStep(ShareEnum::LogicAction step);
    void endStep(ShareEnum::LogicAction step);
    void handleMetaData(ShareEnum::LogicAction step, bool ok, const QString &result);
    void completeMetaData();
    void followLink(ShareEnum::LogicAction metaDataStep);
    void mergeLinkInfo(const QJsonObject &result);
    void mergeOnlineCount(const QJsonObject &counts);
    void collectProvideToWebData(QJsonObject &result);
    void finishIfNoPendingStep();
    bool isStartingCollaboration() const;

    QList<ShareEnum::LogicAction> m_pendingSteps;
    // What the steps have collected for the share web page, if it is wanted.
    QJsonObject m_webData;
    bool m_provideWebData = false;
    bool m_isMetaDataOk = true;
};
