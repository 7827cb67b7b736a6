// The .reg text form of a hive, as regedit imports it:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Control Panel\Desktop]
//   "Name"="text"            (backslash and double quote escaped with '\')
//   "Flag"=dword:00000001
//   "Bytes"=hex:0f,10
//   @="default value"
//   "Other"=hex(2):41,00     (any other kind, or a value the forms above
//                             cannot carry exactly)
//
// Parsing is forgiving: a line it cannot read is skipped and the hive is
// marked damaged, so the caller can keep the original before rewriting it.
#pragma once

#include <string>
#include <string_view>

#include "platform/registry/hive.h"

namespace qv::reg {

struct ParsedHive {
  Hive hive;
  bool damaged = false;  // some line was skipped or merged
};

// rootName is the name key lines must start with, e.g. "HKEY_CURRENT_USER".
ParsedHive parseHive(std::string_view text, std::string_view rootName);

std::string serializeHive(const Hive& hive, std::string_view rootName);

}  // namespace qv::reg
