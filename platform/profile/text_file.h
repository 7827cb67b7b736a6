// Whole-file reads and crash-safe replacement, shared by the profile files
// and the registry hives. A replaced file is never seen half written: the new
// contents go to a temporary file in the same folder, are synced, and are
// renamed over the old file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qv::profile {

enum class ReadStatus { Ok, Missing, Failed };

struct FileBytes {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;  // empty unless status is Ok
};

FileBytes readWholeFile(const std::filesystem::path& file);

// Replaces (or creates) file with bytes. A symbolic link is followed, so the
// file it names is replaced. An existing file keeps its permission bits; a
// new one gets 0666 less the umask. The folder must exist. False on any
// failure, and then the old contents are untouched.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace qv::profile
