// Every file below a folder, by its path relative to the folder: what the
// installer's tests compare before and after a step.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace qv::test {

inline std::set<std::string> FilesBelow(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::set<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (!it->is_directory()) files.insert(fs::relative(it->path(), folder).string());
  return files;
}

}  // namespace qv::test
