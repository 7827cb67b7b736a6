// Fuzzer for the hive file format: any bytes must parse without a fault;
// what a rewrite writes must read back as the same hive, with the same
// unreadable lines kept in the same places, and must not count as damaged
// (else every later write would keep yet another copy of the original).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/profile/text.h"
#include "platform/registry/hive_format.h"

namespace {

using namespace qv::reg;

constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

void check(bool condition) {
  if (!condition) std::abort();
}

bool sameValues(const Key& a, const Key& b) {
  if (a.values.size() != b.values.size()) return false;
  for (size_t i = 0; i < a.values.size(); ++i) {
    if (a.values[i].name != b.values[i].name || !(a.values[i].value == b.values[i].value)) return false;
  }
  return true;
}

bool sameHive(const Hive& a, const Hive& b) {
  if (a.keptLines != b.keptLines || a.keys.size() != b.keys.size()) return false;
  for (size_t i = 0; i < a.keys.size(); ++i) {
    const Key& x = a.keys[i];
    const Key& y = b.keys[i];
    if (x.path != y.path || x.keptLines != y.keptLines || !sameValues(x, y)) return false;
  }
  return true;
}

bool keptLinesAreLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (qv::profile::trimBlanks(line).empty() || line.find('\n') != std::string::npos) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ParsedHive parsed = parseHive(bytes, kRoot);
  check(keptLinesAreLines(parsed.hive.keptLines));
  for (const Key& key : parsed.hive.keys) check(keptLinesAreLines(key.keptLines));

  const std::string written = serializeHive(parsed.hive, kRoot);
  const ParsedHive again = parseHive(written, kRoot);
  check(!again.damaged);
  check(sameHive(parsed.hive, again.hive));
  check(serializeHive(again.hive, kRoot) == written);
  return 0;
}
