// File lookup the way the programs expect it from their original platform:
// names match without regard to case, hidden files count, and the last part
// of a name may hold the wildcards * and ?.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qv::sys {

// The existing path that matches p component by component without regard to
// case; an exact match of a component is preferred. std::nullopt when none.
std::optional<std::filesystem::path> resolveNoCase(const std::filesystem::path& p);

// True when at least one file (not a folder) matches: hidden files count,
// * and ? in the last component match as in a directory listing, case does
// not matter. Any error answers false.
bool fileExists(const std::string& pathOrPattern);

}  // namespace qv::sys
