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
// A hive is read as UTF-8, or as UTF-16 when it starts with a UTF-16
// byte-order mark (as regedit writes it); it is always written as UTF-8.
// Parsing is forgiving: a line it cannot read is kept as it was with the key
// above it and written back there, so a rewrite loses no line. A hive whose
// rewrite would still change it (unreadable lines, a key listed twice, a bad
// UTF-16 unit) is marked damaged, so the caller can keep the original before
// rewriting it.
#pragma once

#include <string>
#include <string_view>

#include "platform/registry/hive.h"

namespace qv::reg {

struct ParsedHive {
  Hive hive;
  bool damaged = false;  // a rewrite would not give back the file as it was
  // The text is a hive: it opens with the header line, or holds nothing
  // but blank lines. Anything else is some other file.
  bool recognised = true;
};

// rootName is the name key lines must start with, e.g. "HKEY_CURRENT_USER".
ParsedHive parseHive(std::string_view bytes, std::string_view rootName);

std::string serializeHive(const Hive& hive, std::string_view rootName);

}  // namespace qv::reg
