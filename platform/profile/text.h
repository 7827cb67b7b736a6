// Small text rules shared by the profile files and the registry hives: names
// that match without regard to letter case, blank trimming and UTF-8 checks.
#pragma once

#include <string>
#include <string_view>

namespace qv::profile {

// True when a and b are equal with ASCII letters folded to one case.
bool sameName(std::string_view a, std::string_view b);

// s without leading and trailing spaces and tabs.
std::string_view trimBlanks(std::string_view s);

bool isValidUtf8(std::string_view bytes);

// Every byte taken as a Latin-1 character, written out as UTF-8.
std::string latin1ToUtf8(std::string_view bytes);

// UTF-16 text (without its byte-order mark) written out as UTF-8. A lone
// surrogate becomes U+FFFD and an odd last byte is dropped; `lossy` tells
// whether either happened.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian, bool& lossy);

}  // namespace qv::profile
