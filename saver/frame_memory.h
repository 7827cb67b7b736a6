// Keeps the show's frame-sized buffers in the process once they are freed,
// so the next picture's frames reuse warm memory instead of faulting in
// fresh pages on the user-interface thread at every tick, and shares them
// among all the threads (the shows' decoding workers included).
#pragma once

namespace qv::saver {

void KeepFrameMemory();

}  // namespace qv::saver
