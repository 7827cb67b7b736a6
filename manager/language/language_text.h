// Single texts of the current interface language: messages, questions and
// the captions a window sets itself. A missing key gives the empty text and
// never changes the file.
//
// Where a window sets a caption itself it has a designed text to keep:
//   - CaptionText keeps it while the language has no texts at all (no file,
//     or no section of that name), as ApplyLanguage keeps every designed
//     caption then; a section without the key gives the empty text;
//   - TextOrDesigned keeps it also when the key alone is missing: for texts
//     a language file may not have yet (a user's own section made before
//     they existed).
#pragma once

#include <QString>

#include "manager/core/program_state.h"

namespace qv::manager {

QString LanguageText(const ProgramState& state, const QString& key);

// True when languages.ini holds texts for the current language (a section
// of that name with at least one key).
bool LanguageHasTexts(const ProgramState& state);

QString CaptionText(const ProgramState& state, const QString& key, const QString& designed);
QString TextOrDesigned(const ProgramState& state, const QString& key, const QString& designed);

}  // namespace qv::manager
