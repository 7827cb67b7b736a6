// Reading and writing one profile value: load the file, look up or edit it
// as lines, replace the file.
#include "platform/profile/profile.h"

#include <unistd.h>

#include "platform/profile/ini_document.h"
#include "platform/profile/text_file.h"

namespace qv::profile {

std::optional<std::string> readValue(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key) {
  const FileBytes content = readWholeFile(file);
  if (content.status != ReadStatus::Ok) return std::nullopt;
  return IniDocument(content.bytes).value(section, key);
}

bool writeValue(const std::filesystem::path& file, std::string_view section, std::string_view key,
                std::string_view value) {
  const FileBytes content = readWholeFile(file);
  if (content.status == ReadStatus::Failed) return false;
  // A read-only file refuses the write, although its folder would let a
  // rename replace it.
  if (content.status == ReadStatus::Ok && ::access(file.c_str(), W_OK) != 0) return false;
  IniDocument document(content.bytes);
  if (!document.setValue(section, key, value)) return false;
  return replaceFile(file, document.bytes());
}

}  // namespace qv::profile
