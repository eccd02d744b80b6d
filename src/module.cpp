// The library's two entries, and the one place that knows every window class.

#include "core/switches.h"
#include "jsrouter/router_host.h"
#include "share/windows/share_windows.h"
#include "share/windows/share_windows_2022.h"
#include "share/windows/share_windows_2023.h"
#include "share/workflows/workflow_precreator.h"
#include "utilitywindows/accessrecord/file_view_log_widget.h"
#include "utilitywindows/approval/document_approval_widget.h"
#include "utilitywindows/folderselector/folder_selector_window.h"
#include "utilitywindows/removednotice/file_rpc_removed_window.h"
#include "utilitywindows/retryprompt/failed_upload_task_retry_widget.h"
#include "utilitywindows/sendfile/send_file_window.h"
#include "widgetservice/module_wiring.h"
#include "widgetservice/test_window.h"

#include <knuvcloudmodule/widgets_proxy.h>
#include <ozmlite/app/plugins.h>

namespace {

// The product's switches choose the generation of the share window. The oldest comes without the
// document-approval window.
std::vector<WindowClass> windowClasses()
{
    const bool isShareCoopV2 = KCloudModuleUtil::isShareCoopV2();
    const bool isSyncAssistMode = KCloudModuleUtil::isSyncAssistMode();
    auto *newShareWindowCreator = newCreator<KShareWindows2022>;
    if (isShareCoopV2)
        newShareWindowCreator = newCreator<KShareWindows>;
    else if (isSyncAssistMode)
        newShareWindowCreator = newCreator<KShareWindows2023>;

    std::vector<WindowClass> classes = {
        {WidgetTypeDef::KNuvCloudWidgetType_TestWindow, newCreator<KNuvCloudWidget_TestWindow>},
        {WidgetTypeDef::KNuvCloudWidgetType_ShareWindow, newShareWindowCreator},
        {WidgetTypeDef::KNuvCloudWidgetType_FolderSelectorWindow,
         newCreator<KNuvCloudWidget_FolderSelectorWindow>},
        {WidgetTypeDef::KNuvCloudWidgetType_ShareCloudFileViewLog,
         newCreator<KNuvCloudWidget_FileViewLogWidget>},
        {WidgetTypeDef::KNuvCloudWidgetType_JsRouterHostWindow,
         newCreator<JsEnvirionment::KJsRouterHost>},
        {WidgetTypeDef::KNuvCloudWidgetType_FileRpcRemovedWindow,
         newCreator<KNuvCloudWidget_FileRpcRemovedWindow>},
        {WidgetTypeDef::KNuvCloudWidgetType_SendFileWindow, newCreator<KSendFileWindow>},
        {WidgetTypeDef::KNuvCloudWidgetType_FailedUploadTaskRetryWindow,
         newCreator<KnuvCloudWidget_FailedUploadTaskRetryWidget>},
    };
    if (isShareCoopV2 || isSyncAssistMode) {
        classes.push_back({WidgetTypeDef::KNuvCloudWidgetType_DocumentApprovalWindow,
                           newCreator<KDocumentApprovalWidget>});
    }
    return classes;
}

void startOpenShareWorkflow(const QJsonObject &params)
{
    if (const auto precreator = KNuvShareProcedureWorkflowPrecreator::instance())
        precreator->startOpenShareWorkflow(params);
}

ModuleWiring moduleWiring()
{
    ModuleWiring wiring;
    wiring.windowClasses = windowClasses;
    wiring.startOpenShareWorkflow = startOpenShareWorkflow;
    return wiring;
}

} // namespace

KNuvCloudWidgetsProxy::KNuvCloudWidgetsProxy(QString callerType)
    : KNuvCloudWidgetsProxy(std::move(callerType), moduleWiring())
{
}

KNuvCloudWidgetsProxy *CreateNuvCloudWidgetsProxy(const QString &callerType)
{
    KPluginInfoCollector::collectRunInfoByModuleName("knuvcloudmodule");
    return new KNuvCloudWidgetsProxy(callerType);
}
