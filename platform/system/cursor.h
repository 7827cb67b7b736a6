// The process-wide cursor show count. The count starts at 0; while it is
// below 0 the mouse cursor is hidden over every window of the process,
// including windows shown later.
#pragma once

namespace qv::sys {

// Adds 1 (show) or subtracts 1 (hide) and returns the new count.
int showCursor(bool show);
int cursorShowCount();

}  // namespace qv::sys
