#include "share/webpages/file_actions.h"

#include "share/pages/page_base.h"
#include "share/webpages/web_page_js_api.h"

FileActions::FileActions(KNuvShareWebPageJsApi *api, KNuvSharePageBase *page,
                         std::function<bool()> mayDownload)
    : QObject(api)
    , m_page(page)
    , m_mayDownload(std::move(mayDownload))
{
    using Api = KNuvShareWebPageJsApi;
    connect(api, &Api::sig_sendEntityFile, this, &FileActions::slot_sendEntityFile);
    connect(api, &Api::sig_sendFileToMyDevice, this, &FileActions::slot_sendFileToMyDevice);
    connect(api, &Api::sig_exportImg, this, [this] { requestExport("exportImgClick"); });
    connect(api, &Api::sig_exportPdf, this, [this] { requestExport("exportPdfClick"); });
    connect(api, &Api::sig_exportImgPdf, this, [this] { requestExport("exportPureImgPdfClick"); });
}

void FileActions::slot_sendEntityFile()
{
    if (!m_mayDownload())
        return m_page->pageActionTriggered(ShareEnum::Action_ShowErrorToast,
                                           {{"canNotSendFile", true}});
    m_page->pageActionTriggered(ShareEnum::Action_SetWidgetResult,
                                {{"clickType", "sendFileClick"}});
}

void FileActions::slot_sendFileToMyDevice()
{
    m_page->pageActionTriggered(ShareEnum::Action_SendFileToMyDevice,
                                {{"clickType", "sendFileToMyDevice"}});
}

void FileActions::requestExport(const QString &clickType)
{
    if (!m_mayDownload())
        return m_page->pageActionTriggered(ShareEnum::Action_ShowErrorToast,
                                           {{"canNotDownloadFile", true}});
    m_page->pageActionTriggered(ShareEnum::Action_SetWidgetResult,
                                {{"clickType", clickType}, {"isClickedFromWebPanel", true}});
}
