#include "share_request.h"

using namespace KNuvCloudWidgetsGlobalDef;

ShowWidgetArg shareDialogRequest(const QString &fileId)
{
    ShowWidgetArg request;
    request.widgetType = WidgetTypeDef::KNuvCloudWidgetType_ShareWindow;
    request.extMap = {
        {"pageType", "Page_OpenShare"}, {"opSource", "startpage"}, {"showCollaborationWeb", true},
        {"fileName", "plan.docx"},      {"fileId", fileId},        {"groupId", "20"}};
    return request;
}
