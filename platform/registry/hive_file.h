// One hive file on disk, read and rewritten under a lock file beside it
// ("<hive>.lock", flock): shared for readers, exclusive for a writer's
// read-modify-write. The file is replaced atomically (through a symbolic
// link to its target), so a reader never sees a torn hive even without the
// lock. Only a regular file is read, and only up to kMaxHiveBytes: a larger
// hive reads as empty and is never overwritten. A symbolic link to a file
// that is no hive (some file of the user's) is never written either: at the
// first write the hive moves to memory for the rest of the run, starting
// empty, and the standard error says why once. A hive is parsed once per
// version of its file (same inode, modification time and size); later reads
// answer from that parse.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/registry/hive_format.h"

namespace qv::reg {

inline constexpr size_t kMaxHiveBytes = 16 * 1024 * 1024;

// The hive as it is now; an empty hive when the file is missing, cannot be
// read or is too large. For a link to a file that is no hive, the hive kept
// in memory (empty until written).
std::shared_ptr<const ParsedHive> readHive(const std::filesystem::path& file,
                                           std::string_view rootName);

// Runs change on the current hive and writes the result back when change
// answers true (to memory only, for a link to a file that is no hive). A
// damaged original is first copied beside the file as "<name>.bad" (or
// "<name>.bad.2", ... when that is taken). Creates the folder when it is
// missing. False when the file cannot be read (too large included), locked
// or written; then the file is unchanged.
bool updateHive(const std::filesystem::path& file, std::string_view rootName,
                const std::function<bool(Hive&)>& change);

}  // namespace qv::reg
