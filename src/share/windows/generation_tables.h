#pragma once

#include "share/windows/window_context.h"

// What each generation of the share window has of the dialog's pages, workflows and actions.

// What closing a page, or its being done, leads to.
enum class PageExit {
    Nothing,
    CloseWindow,
    UnmaskAndClose,
    SwitchOffAndClose,
    ReturnToPageBelow,
    FinishRealNameAuth,
    ResumeAfterVerification,
    RefreshShare,
};

bool hasPage(ShareGeneration generation, ShareEnum::PageType type);
bool hasWorkFlow(ShareGeneration generation, ShareEnum::PageWorkFlow flow);
bool hasAction(ShareGeneration generation, ShareEnum::PageAction action);

PageExit exitOnClose(ShareGeneration generation, ShareEnum::PageType type);
PageExit exitOnDone(ShareGeneration generation, ShareEnum::PageType type);

// The workflow that does all the work of an action; EmptyFlow for the other actions.
ShareEnum::PageWorkFlow workFlowOfAction(ShareEnum::PageAction action);

// The pages that show how a file is shared, as opposed to sub-pages and notices.
bool isShareStatePage(ShareEnum::PageType type);
