// Whole-file reads and crash-safe replacement, shared by the profile files,
// the registry hives and the database copies. Only regular files are read:
// a file is opened without blocking and checked on the open descriptor, so a
// FIFO or a device in a file's place reads as unreadable instead of hanging
// the caller. A replaced file is never seen half written: the new contents go
// to a temporary file in the same folder ("<name>.tmp<pid>-<n>"), are synced,
// and are renamed over the old file; temporaries that writers killed before
// the rename left behind are removed at the next write.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace qv::profile {

enum class ReadStatus { Ok, Missing, Failed, TooLarge, Unchanged };

// Which file, in which version: a file replaced by a rename gets another
// inode, one edited in place another modification time or size.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t modifiedNs = 0;
  int64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

struct FileBytes {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;  // empty unless status is Ok
  FileStamp stamp;    // set when status is Ok, TooLarge or Unchanged
};

inline constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

// Reads a regular file whole. Failed for anything else (folder, FIFO,
// device) and for a read error; TooLarge, with nothing read, past maxBytes.
// When `unchanged` is given and the file still has that stamp, the answer is
// Unchanged and nothing is read.
FileBytes readWholeFile(const std::filesystem::path& file, size_t maxBytes = kNoLimit,
                        const FileStamp* unchanged = nullptr);

// Whether the path names a regular file, found without blocking (following
// symbolic links); false when it is missing or anything else.
bool isRegularFile(const std::filesystem::path& file);

// A read-only descriptor (close-on-exec) of the regular file at `file`,
// following symbolic links, opened without waiting for a writer: a name that
// points at a FIFO or a device fails at once. -1 when it is missing,
// unreadable or not a regular file. The caller closes it.
int openRegularFile(const std::filesystem::path& file);

// Replaces (or creates) file with bytes. A symbolic link is followed, so the
// file it names is replaced. The file gets the permission bits `mode` when
// given; otherwise an existing file keeps its own and a new one gets 0666
// less the umask. The folder must exist. False on any failure, and then the
// old contents are untouched.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes,
                 std::optional<mode_t> mode = std::nullopt);

// Removes the temporaries beside `target` ("<name>.tmp<pid>..." or
// "<name>.tmp-<pid>...") whose writing process no longer runs. Those of
// running processes, this one included, are left alone.
void removeStaleTemporaries(const std::filesystem::path& target);

// What a file beside the file named targetName is: a temporary of it whose
// writing process still runs, one whose writer has ended, or none of it.
enum class Temporary { None, Live, Stale };
Temporary temporaryOf(std::string_view fileName, std::string_view targetName);

}  // namespace qv::profile
