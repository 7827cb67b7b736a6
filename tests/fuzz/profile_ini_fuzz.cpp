// Fuzzer for the profile (INI) reader and writer. The input's front gives a
// section, a key and a value (strings as LLVM's FuzzedDataProvider takes
// them), the rest is the file. Any file must read without a fault and be
// written back byte for byte when nothing changes; a write that is taken
// must read back as the value written (trimmed, as every value is read)
// and leave every other key's value as it was; a write that is refused
// must leave the file as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/profile/ini_document.h"
#include "platform/profile/text.h"

namespace {

using qv::profile::IniDocument;
using qv::profile::sameName;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string section = in.ConsumeRandomLengthString(64);
  const std::string key = in.ConsumeRandomLengthString(64);
  const std::string value = in.ConsumeRandomLengthString(300);
  const std::string file = in.ConsumeRemainingBytesAsString();

  const IniDocument before(file);
  check(before.bytes() == file);
  // Names and values reach the writer as UTF-8 (the programs' text).
  if (!qv::profile::isValidUtf8(section) || !qv::profile::isValidUtf8(key) ||
      !qv::profile::isValidUtf8(value)) {
    return 0;
  }
  IniDocument after(file);
  if (!after.setValue(section, key, value)) {
    check(after.bytes() == file);
    return 0;
  }
  const IniDocument reread(after.bytes());
  const auto written = reread.value(section, key);
  check(written && *written == qv::profile::trimBlanks(value));
  for (const IniDocument::Entry& e : before.entries()) {
    if (sameName(e.section, qv::profile::trimBlanks(section)) && sameName(e.key, qv::profile::trimBlanks(key))) {
      continue;
    }
    check(reread.value(e.section, e.key) == before.value(e.section, e.key));
  }
  return 0;
}
