#pragma once

namespace desktop {

// Whether translucent windows are blended with what lies behind them. Where they are not, their
// transparent parts come out black. For the GUI thread.
bool isCompositing();

} // namespace desktop
