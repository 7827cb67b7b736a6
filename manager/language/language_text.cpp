// One text from the current language's section of languages.ini.
#include "manager/language/language_text.h"

#include "controls/registro.h"

namespace qv::manager {

QString LanguageText(const ProgramState& state, const QString& key) {
  return ReadINI(LanguagesFile(state), state.languageName, key, QString());
}

}  // namespace qv::manager
