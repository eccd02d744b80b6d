#pragma once

#include "share/workflows/link_workflow_base.h"

// Opens the share dialog of a document: checks the user's real name, finds the cloud file, fetches
// its share information and chooses the page. With "directOpenShare" it also enables the link.
class KNuvShareTriggerShareWorkFlow : public KNuvShareLinkWorkFlowBase
{
    Q_OBJECT

public:
    explicit KNuvShareTriggerShareWorkFlow(QObject *parent = nullptr);

protected:
    void doWorkFlow() override;

private:
    void startCheckCertification();
    void startPrepareShareCheckout();
    void fetchShareBaseInfo();
    void startEnableShareLink();

    void slot_checkCertificationFinished(bool ok, const QString &result);
    void slot_certificationTimeout();
    void slot_prepareShareCheckout(bool ok, const QString &result);
    void slot_fetchShareBaseInfoFinished(bool ok, const QString &result);
    void slot_fetchCollaboratorsFinished(bool ok, const QString &result);
    void slot_enableShareLinkFinished(bool ok, const QString &result);

    void checkAllStepsFinished();
    void choosePage();
    void openShareDirectly(const QJsonObject &in, const QJsonObject &link);
    bool isVerified() const;

    // The outcome and the page of the last share-information step.
    bool m_isShareInfoOk = true;
    QString m_pageKey;
    QList<ShareEnum::LogicAction> m_pendingSteps;
};
