// What a step of the installer did: one line per file written or removed,
// one per thing it kept with the reason, one per problem.
#pragma once

#include <string>
#include <vector>

namespace qv::install {

struct Report {
  std::vector<std::string> done;
  std::vector<std::string> kept;
  std::vector<std::string> problems;
};

}  // namespace qv::install
