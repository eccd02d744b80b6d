#pragma once

namespace JsEnvirionment {

// Actions go to the router page by name, unread; docs/js-router.md lists them. Only this one also
// concerns the module: its widget joins the caller's modal window.
inline constexpr char filePermissionApprovalAction[] = "FilePermissionApproval";

} // namespace JsEnvirionment
