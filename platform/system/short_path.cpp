// Short path: the existing, case-resolved path itself.
#include "platform/system/short_path.h"

#include "platform/system/files.h"

namespace qv::sys {

std::string shortPath(const std::string& path) {
  const auto resolved = resolveNoCase(path);
  return resolved ? resolved->string() : std::string();
}

}  // namespace qv::sys
