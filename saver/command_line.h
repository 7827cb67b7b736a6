// Reading the screen saver's command line: which of the four modes to run,
// and the parent window handle of the preview and change-password modes.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace qv::saver {

enum class SaverMode { Configure, Preview, ChangePassword, Run };

// The first two characters of the trimmed, upper-cased command line decide:
// "/C" configure, "/P" preview, "/A" change password, anything else runs.
SaverMode ModeFromCommandLine(const QString& commandLine);

// The decimal number left when the first three characters of the untrimmed
// command line are removed ("/p 1234" and "/p:1234" both give 1234). Leading
// blanks are skipped and reading stops at the first non-digit; no digits or
// zero give no handle.
std::optional<uint64_t> ParentHandle(const QString& commandLine);

}  // namespace qv::saver
