// The short form of a path. Paths here have no separate short form, so an
// existing path is its own short form.
#pragma once

#include <string>

namespace qv::sys {

// The existing path (resolved without regard to case), "" when it is missing.
std::string shortPath(const std::string& path);

}  // namespace qv::sys
