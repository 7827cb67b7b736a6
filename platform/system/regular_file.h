// Opening a file that must be an ordinary file. A name in a list or a store
// may point at a FIFO or a device, whose open() blocks until some other
// program writes: opened without blocking and checked on the descriptor, such
// a name fails at once instead of hanging the caller.
#pragma once

#include <filesystem>

namespace qv::sys {

// A read-only descriptor (close-on-exec, blocking reads) of the regular file
// at `path`, following symbolic links; -1 when it is missing, unreadable or
// not a regular file. The caller closes it.
int openRegularFile(const std::filesystem::path& path);

}  // namespace qv::sys
