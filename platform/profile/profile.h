// Profile (INI) files as the programs read and write them: one value at a
// time by section and key, names matched without regard to letter case,
// files written as UTF-8 and replaced atomically. Reads and writes never
// throw; a missing or unreadable file reads as empty.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::profile {

// The value stored under section and key (may be empty for "key="), or
// nullopt when the file, section or key is missing or the file is unreadable.
std::optional<std::string> readValue(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key);

// Stores value under section and key, creating key, section and file as
// needed. False, with the file unchanged, when the folder is missing or not
// writable, the file exists but cannot be read or written, or the names or
// value cannot be written as one line each.
bool writeValue(const std::filesystem::path& file, std::string_view section, std::string_view key,
                std::string_view value);

}  // namespace qv::profile
