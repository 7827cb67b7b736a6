// Single texts of the current interface language: messages, questions and
// the captions a window sets itself. A missing key gives the empty text and
// never changes the file.
#pragma once

#include <QString>

#include "manager/core/program_state.h"

namespace qv::manager {

QString LanguageText(const ProgramState& state, const QString& key);

}  // namespace qv::manager
