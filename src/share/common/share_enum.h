#pragma once

#include <QMetaEnum>
#include <QString>

namespace KNuvShare {

// The vocabulary of the share dialog. Between its layers, and towards web pages, the values travel
// as their key names, so misspelt keys stay as they are. The first key of each means "none".
class ShareEnum
{
    Q_GADGET

public:
    // Page_Setting and Page_Settings are different pages.
    enum PageType : int {
        Page_RefreshOnly = -1,
        Page_Error,
        Page_Loading,
        Page_NoShare,
        Page_PersonalShare,
        Page_CompanyShare,
        Page_ReceiveShare,
        Page_MemberManager,
        Page_Setting,
        Page_Guide,
        Page_PersonalCollaborationWeb,
        Page_CollaborationList,
        Page_Settings,
        Page_ModifyPerm,
        Page_InviteMember,
        Page_RealName,
        Page_Violations,
        Page_CertificationForbidden,
        Page_PermissionDenied,
        Page_WeChat,
        Page_QQ,
        Page_QRCode,
        Page_VeskMember,
        Page_Cancel,
        Page_Progress,
        Page_WaterMask,
        Page_OpenShare,
        Page_SendPhysicalFile,
        Page_Empty,
    };
    Q_ENUM(PageType)

    // What a page asks of its window.
    enum PageAction : int {
        Action_DoNothing = -1,
        Action_PageClose,
        Action_OpenShare,
        Action_CopyLink,
        Action_ResetLink,
        Action_MemberManager,
        Action_SelectPermisson,
        Action_Setting,
        Action_Wechat,
        Action_QQ,
        Action_QRCode,
        Action_SendFile,
        Action_SetPermisson,
        Action_PageJump,
        Action_Retry,
        Action_Resize,
        Action_CancelShare,
        Action_TryCancelShare,
        Action_PageDone,
        Action_Upload,
        Action_openInnerUrl,
        Action_OpenLogin,
        Action_SetWidgetResult,
        Action_StartCollaboration,
        Action_openFilePath,
        Action_StartDownload,
        Action_ShareWindowHide,
        Action_ToSendPhysicalFilePage,
        Action_FinishRealNameAuth,
        Action_ShowNetworkErrorDlg,
        Action_SendFileToMyDevice,
        Action_SwitchToOpenSharePage,
        Action_ShowErrorToast,
        Action_WebPageNotify,
        Action_StopCollaboration,
        Action_SetShareWindowModality,
        Action_SetShareWindowNotModality,
        Action_UpdateSendFileBtnStatus,
        Action_UpdateWindowStyle,
        Action_RetrySendFile,
        Action_RetryUpload,
        Action_openFilePathAndClose,
        Action_QueryFileOnNUVCloudDisk,
        Action_SimulateSwitchClicked,
        Action_OpenSendFileWindow,
        Action_ShareDocumentTemplate,
        Action_OpenSystemShare,
    };
    Q_ENUM(PageAction)

    // The share procedures.
    enum LogicAction : int {
        DoNothing = -1,
        CheckCertification,
        PrepareShareCheckout,
        FetchShareBaseInfo,
        FetchCollaborators,
        SetPermission,
        FetchSharePermissions,
        MakeShareUpload,
        EnableShareLink,
        SendFile,
        SendCollaRealFileLogic,
        CancelShareLink,
        GetMetaData,
        GetShareLinkInfo,
        ShareStopCollaboration,
        GetCollaboratorsCount,
        GetCollaboratorsOnlineCount,
        DelayOperation,
        GetMetaDataAndLinkInfo,
    };
    Q_ENUM(LogicAction)

    // The share workflows.
    enum PageWorkFlow : int {
        EmptyFlow = -1,
        TriggerShare,
        FinishCertification,
        FinishUpload,
        PageSwitchRefresh,
        RefreshShare,
        OperationTrigger,
        SendCollaRealFile,
        UpdatePermission,
        CancelShare,
        RealNameAuthentication,
        OpenShare,
        PreCheckoutInfo,
        StopCollaboration,
    };
    Q_ENUM(PageWorkFlow)

    // Where the share was started.
    enum ShareSource : int {
        UnkonwSource = -1,
        StartPage,
        Corvane,
        RozuraVadiv,
        RozuraVadiv_ToolStyle,
        Zephdesk,
        RozuraVadiv_RecentFilePanel,
    };
    Q_ENUM(ShareSource)

    // Where a file that is sent comes from.
    enum SourceFileType : int {
        UnKnowFileType = -1,
        SendFromLocal,
        SendFromCloudNotCache,
        SendFromCloudWithCache,
        SendFromCloudNUVCloudDisk,
    };
    Q_ENUM(SourceFileType)
};

// Null for a value that has no key.
template<typename Enum>
QString enumToString(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

// -1 unless the name is exactly one of the enumeration's keys.
int keyToValue(const QMetaEnum &enumeration, const QString &name);

template<typename Enum>
Enum stringToEnum(const QString &name)
{
    return static_cast<Enum>(keyToValue(QMetaEnum::fromType<Enum>(), name));
}

} // namespace KNuvShare

using KNuvShare::ShareEnum;
