#pragma once

#include <QElapsedTimer>
#include <QString>

class KNuvSharePageBase;

// The "pageShow" and "collaborationResult" reports of a collaboration panel, which leave through
// the page's sig_dcInfoReport.
class PanelReports
{
public:
    PanelReports(KNuvSharePageBase *page, const QString &pageName);

    void skeletonShown(const QString &fileId);
    void panelShown(const QString &fileId);
    void timedOut(const QString &fileId);

private:
    void reportPageShowStage(const QString &stage, const QString &fileId);
    void reportCollaborationStage(const QString &stage);

    KNuvSharePageBase *m_page;
    QString m_pageName;
    QElapsedTimer m_sinceSkeleton;
};
