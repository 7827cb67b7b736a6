// The start-up language.
#include "manager/language/interface_language.h"

#include "controls/registro.h"
#include "controls/varios.h"

namespace qv::manager {
namespace {

const QString kDefaultLanguage = QStringLiteral("English");

}  // namespace

QString StartLanguage(const ProgramState& state) {
  const QString file = LanguagesFile(state);
  if (!FileExists(file)) return kDefaultLanguage;
  return ReadINI(file, QStringLiteral("LANGUAGES"), QStringLiteral("default"), kDefaultLanguage);
}

}  // namespace qv::manager
