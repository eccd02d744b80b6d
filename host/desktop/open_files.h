#pragma once

namespace desktop {

// Raises how many files this process may hold open to as many as the system lets it, and returns
// that number.
int raiseOpenFileLimit();

} // namespace desktop
