// The logged-on user's name, as the programs file themes under it.
#pragma once

#include <string>

namespace qv::sys {

// $LOGNAME, else $USER, else the password entry of the effective user.
// At most 99 characters, as a 100-character buffer with its NUL would hold.
std::string userName();

}  // namespace qv::sys
