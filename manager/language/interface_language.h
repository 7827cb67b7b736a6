// The interface language as the manager starts with it, and Qt's own texts
// (the standard buttons of questions and input boxes, the editing menu of a
// text field) in that language from Qt's translations.
//
// Which translation a language takes is data: the "Locale" key of its
// section ("es", "pt_BR"); without it, a section named as Qt names a
// language in English ("Spanish") gives that language. Neither leaves Qt's
// English texts.
#pragma once

#include <QString>

#include "manager/core/program_state.h"

namespace qv::manager {

// "default" of the language file's [LANGUAGES], "English" when it has none.
// The default is written back into a file that lacks the value, but a
// missing file is never created for it: a file holding only the default
// would hide the designed texts behind empty ones.
QString StartLanguage(const ProgramState& state);

// The locale name of the current language, "" when none can be told.
QString LanguageLocale(const ProgramState& state);

// Puts Qt's translation for the current language in place of the one
// installed before (if any). False when there is none, and Qt's own English
// texts show.
bool UseQtTranslations(const ProgramState& state);

}  // namespace qv::manager
