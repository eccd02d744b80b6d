/*
 * Answers what a share window of a given generation offers and what closing or finishing a page
 * leads to, from one constant table of pages and a few rules written as code. The page questions
 * go through findPage, so hasPage and both exit functions agree on which pages a generation lacks.
 * Nothing here keeps state, so the functions can be called in any order. Several rules compare
 * enumerators by position, so reordering ShareGeneration or ShareEnum changes the answers.
 */
#include "share/windows/generation_tables.h"

namespace {

using E = ShareEnum;
using Exit = PageExit;
constexpr ShareGeneration first = ShareGeneration::First;
constexpr ShareGeneration second = ShareGeneration::Second;
constexpr ShareGeneration newest = ShareGeneration::Newest;

struct PageRow
{
    E::PageType type;
    // The oldest generation with this page; the later ones have it too.
    ShareGeneration since;
    // Holds as written from the second generation on. exitOnClose turns most of these into
    // CloseWindow for the first.
    Exit onClose;
    Exit onDone;
};

// One row for each page type. findPage takes the first match, so a second row for a type could
// hide the other. The order of the rows is otherwise free.
constexpr PageRow pages[] = {
    {E::Page_Error, first, Exit::SwitchOffAndClose, Exit::Nothing},
    {E::Page_Loading, first, Exit::SwitchOffAndClose, Exit::Nothing},
    {E::Page_NoShare, first, Exit::UnmaskAndClose, Exit::Nothing},
    {E::Page_PersonalShare, first, Exit::UnmaskAndClose, Exit::Nothing},
    {E::Page_CompanyShare, first, Exit::UnmaskAndClose, Exit::Nothing},
    {E::Page_ReceiveShare, first, Exit::UnmaskAndClose, Exit::Nothing},
    {E::Page_MemberManager, first, Exit::ReturnToPageBelow, Exit::ReturnToPageBelow},
    {E::Page_Setting, first, Exit::ReturnToPageBelow, Exit::ReturnToPageBelow},
    {E::Page_RealName, first, Exit::FinishRealNameAuth, Exit::ResumeAfterVerification},
    {E::Page_Violations, first, Exit::UnmaskAndClose, Exit::CloseWindow},
    {E::Page_PermissionDenied, first, Exit::UnmaskAndClose, Exit::Nothing},
    {E::Page_WeChat, first, Exit::ReturnToPageBelow, Exit::ReturnToPageBelow},
    {E::Page_QQ, first, Exit::ReturnToPageBelow, Exit::ReturnToPageBelow},
    {E::Page_QRCode, first, Exit::ReturnToPageBelow, Exit::ReturnToPageBelow},
    {E::Page_VeskMember, first, Exit::ReturnToPageBelow, Exit::ReturnToPageBelow},
    {E::Page_WaterMask, first, Exit::ReturnToPageBelow, Exit::ReturnToPageBelow},
    {E::Page_Cancel, first, Exit::ReturnToPageBelow, Exit::RefreshShare},

    {E::Page_PersonalCollaborationWeb, second, Exit::UnmaskAndClose, Exit::ReturnToPageBelow},
    {E::Page_CollaborationList, second, Exit::ReturnToPageBelow, Exit::ReturnToPageBelow},
    {E::Page_Settings, second, Exit::ReturnToPageBelow, Exit::ReturnToPageBelow},
    {E::Page_InviteMember, second, Exit::ReturnToPageBelow, Exit::ReturnToPageBelow},
    {E::Page_Progress, second, Exit::UnmaskAndClose, Exit::Nothing},
    {E::Page_OpenShare, second, Exit::UnmaskAndClose, Exit::Nothing},
    {E::Page_SendPhysicalFile, second, Exit::UnmaskAndClose, Exit::Nothing},
    {E::Page_Empty, second, Exit::CloseWindow, Exit::Nothing},

    {E::Page_ModifyPerm, newest, Exit::ReturnToPageBelow, Exit::ReturnToPageBelow},
    {E::Page_CertificationForbidden, newest, Exit::UnmaskAndClose, Exit::CloseWindow},
};

// Null both for a type without a row and for a page that is newer than the generation.
// Page_ModifyPerm asked for with second matches its row, but second >= newest is false, so the
// answer is null.
const PageRow *findPage(ShareGeneration generation, E::PageType type)
{
    for (const PageRow &row : pages) {
        if (row.type == type && generation >= row.since)
            return &row;
    }
    return nullptr;
}

} // namespace

bool hasPage(ShareGeneration generation, E::PageType type)
{
    return findPage(generation, type) != nullptr;
}

// The first generation lacks just the four flows named here. A flow added to the enumeration
// counts as present in it unless it is listed too.
bool hasWorkFlow(ShareGeneration generation, E::PageWorkFlow flow)
{
    return generation != first
        || (flow != E::SendCollaRealFile && flow != E::RealNameAuthentication
            && flow != E::PreCheckoutInfo && flow != E::StopCollaboration);
}

bool hasAction(ShareGeneration generation, E::PageAction action)
{
    // Each generation added its actions at the end of the enumeration.
    switch (generation) {
    case first:
        // A comparison by position: an action inserted before Action_openInnerUrl would become
        // available to the first generation.
        return action <= E::Action_openInnerUrl;
    // Everything up to Action_UpdateSendFileBtnStatus but for one exception, and then four actions
    // by name, which hold wherever they stand in the enumeration.
    case second:
        // A send may end with one of the three newer ones, whichever window started it. The
        // progress page offers Retry after a failed download, which would otherwise do nothing.
        return (action <= E::Action_UpdateSendFileBtnStatus
                && action != E::Action_SetShareWindowNotModality)
            || action == E::Action_RetrySendFile || action == E::Action_openFilePathAndClose
            || action == E::Action_QueryFileOnNUVCloudDisk
            || action == E::Action_OpenSendFileWindow;
    case newest:
        break;
    }
    return true;
}

PageExit exitOnClose(ShareGeneration generation, E::PageType type)
{
    const PageRow *row = findPage(generation, type);
    // A page that the generation lacks has no exit, so closing it leads to nothing.
    if (!row)
        return Exit::Nothing;

    // The first generation has no host window or caller to tell.
    if (generation == first && row->onClose != Exit::ReturnToPageBelow)
        return Exit::CloseWindow;
    // Page_Error thus gives CloseWindow for first but SwitchOffAndClose for second, while
    // Page_WeChat gives ReturnToPageBelow for both.
    return row->onClose;
}

// Unlike exitOnClose, this makes no exception for the first generation: Page_RealName, once done,
// gives it ResumeAfterVerification as well.
PageExit exitOnDone(ShareGeneration generation, E::PageType type)
{
    const PageRow *row = findPage(generation, type);
    return row ? row->onDone : Exit::Nothing;
}

// Does not ask whether a generation has the action; that is hasAction's part.
E::PageWorkFlow workFlowOfAction(E::PageAction action)
{
    switch (action) {
    case E::Action_OpenShare:
    case E::Action_ResetLink:
    case E::Action_MemberManager:
    case E::Action_Setting:
    case E::Action_Wechat:
    case E::Action_QQ:
    case E::Action_QRCode:
    case E::Action_PageJump:
        return E::PageSwitchRefresh;
    case E::Action_CopyLink:
    case E::Action_SelectPermisson:
        return E::OperationTrigger;
    case E::Action_SetPermisson:
        return E::UpdatePermission;
    case E::Action_CancelShare:
        return E::CancelShare;
    default:
        return E::EmptyFlow;
    }
}

bool isShareStatePage(E::PageType type)
{
    // A range over the enumeration, not over the table above. A page type placed between these two
    // would count as a share state.
    return type >= E::Page_NoShare && type <= E::Page_ReceiveShare;
}
