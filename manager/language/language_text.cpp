// One text from the current language's section of languages.ini.
#include "manager/language/language_text.h"

#include "controls/registro.h"
#include "platform/profile/ini_document.h"
#include "platform/profile/text.h"
#include "platform/profile/text_file.h"

namespace qv::manager {

QString LanguageText(const ProgramState& state, const QString& key) {
  return ReadINI(LanguagesFile(state), state.languageName, key, QString());
}

// A section counts by its texts: a header alone gives none.
bool LanguageHasTexts(const ProgramState& state) {
  if (state.languageName.isEmpty()) return false;
  const std::string language = state.languageName.toStdString();
  const profile::FileBytes file = profile::readWholeFile(LanguagesFile(state).toStdString());
  for (const profile::IniDocument::Entry& entry : profile::IniDocument(file.bytes).entries())
    if (profile::sameName(entry.section, language)) return true;
  return false;
}

QString CaptionText(const ProgramState& state, const QString& key, const QString& designed) {
  return LanguageHasTexts(state) ? LanguageText(state, key) : designed;
}

QString TextOrDesigned(const ProgramState& state, const QString& key, const QString& designed) {
  const QString text = LanguageText(state, key);
  return text.isEmpty() ? designed : text;
}

}  // namespace qv::manager
