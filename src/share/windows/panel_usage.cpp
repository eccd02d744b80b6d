#include "share/windows/panel_usage.h"

#include "core/switches.h"
#include "share/windows/generation_tables.h"
#include "usagereport/flow_events.h"
#include "usagereport/panel_events.h"
#include "utilitywindows/sendfile/send_file_window.h"

using namespace ShareDataCollectEvents;

PanelUsage::PanelUsage(ShareWindowContext &window)
    : m_window(window)
{
    m_sinceRequest.start();
}

void PanelUsage::requestArrived()
{
    m_sinceRequest.start();
}

void PanelUsage::pageShown(ShareEnum::PageType type)
{
    const bool isNewest = m_window.generation() == ShareGeneration::Newest;
    if (m_openCost || !(isShareStatePage(type) || (isNewest && type == ShareEnum::Page_OpenShare)))
        return;
    m_openCost = m_sinceRequest.elapsed();
    if (isNewest)
        KSendFileWindow::setShareAllTime(*m_openCost);
}

void PanelUsage::report(const QString &type, const QString &action, const QString &operation,
                        const QJsonObject &extra)
{
    ShareState &state = m_window.state();
    if (m_window.generation() == ShareGeneration::Newest
        && state.shareArgs.value("sendLocalFileFlow").toBool()) {
        reportSendLocalFileFlow(state.shareArgs, type, action, "cooperation_version", operation,
                                extra);
        if (operation == "click_close" || operation == "click_cancel")
            state.shareArgs.remove("sendLocalFileFlow");
    }

    updateLinkCreateState();
    const QString isFirstCreate =
        m_linkState == LinkState::None ? QString() : QString::number(int(*m_linkState));
    const bool cooperative =
        m_window.generation() != ShareGeneration::First && KCloudModuleUtil::isSyncAssistMode();
    (cooperative ? reportShareFileCooperater : reportShareFileNewSetting)(
        state.pageData, state.shareArgs, type, action, isFirstCreate, QString::number(openCost()),
        operation, extra);
}

void PanelUsage::resetLinkState()
{
    m_linkState.reset();
}

void PanelUsage::updateLinkCreateState()
{
    if (m_window.state().pageData.value("link")["owner_id"].toString().isEmpty())
        m_linkState = LinkState::None;
    else if (!m_linkState)
        m_linkState = LinkState::Existed;
    else if (m_linkState == LinkState::None)
        m_linkState = LinkState::Created;
}
