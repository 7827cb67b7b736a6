// The interface language as the manager starts with it.
#pragma once

#include <QString>

#include "manager/core/program_state.h"

namespace qv::manager {

// "default" of the language file's [LANGUAGES], "English" when it has none.
// The default is written back into a file that lacks the value, but a
// missing file is never created for it: a file holding only the default
// would hide the designed texts behind empty ones.
QString StartLanguage(const ProgramState& state);

}  // namespace qv::manager
