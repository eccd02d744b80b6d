#include "share/webpages/panel_reports.h"

#include "share/common/share_source.h"
#include "share/pages/page_base.h"

namespace {

constexpr char skeletonStage[] = "show_skeleton";
constexpr char timeoutStage[] = "show_page_timeout";

QJsonObject stageParams(const QString &stage)
{
    return {{"result", stage == timeoutStage ? "error" : "success"},
            {"stage", stage},
            {"source", KNuvShare::enumToString(KNuvShare::currentShareSource())}};
}

} // namespace

PanelReports::PanelReports(KNuvSharePageBase *page, const QString &pageName)
    : m_page(page)
    , m_pageName(pageName)
{
}

void PanelReports::skeletonShown(const QString &fileId)
{
    m_sinceSkeleton.start();
    reportPageShowStage(skeletonStage, fileId);
}

void PanelReports::panelShown(const QString &fileId)
{
    reportCollaborationStage("page_success");
    reportPageShowStage("show_status_success", fileId);
}

void PanelReports::timedOut(const QString &fileId)
{
    reportCollaborationStage(timeoutStage);
    reportPageShowStage(timeoutStage, fileId);
}

void PanelReports::reportPageShowStage(const QString &stage, const QString &fileId)
{
    QJsonObject params = stageParams(stage);
    params.insert("page", m_pageName);
    params.insert("fileId", fileId);
    if (stage != skeletonStage) {
        const qint64 elapsed = m_sinceSkeleton.isValid() ? m_sinceSkeleton.elapsed() : 0;
        params.insert("skeleton_loadingtime", QString::number(elapsed));
    }
    emit m_page->sig_dcInfoReport("pageShow", "", "", params);
}

void PanelReports::reportCollaborationStage(const QString &stage)
{
    QJsonObject params = stageParams(stage);
    params.insert("errormessage", stage == timeoutStage ? "showPageTimeout" : "");
    emit m_page->sig_dcInfoReport("collaborationResult", "", "", params);
}
