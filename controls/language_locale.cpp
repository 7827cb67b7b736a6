// A language section's locale, by its own text or by its name.
#include "controls/language_locale.h"

#include <QLocale>

namespace qv {
namespace {

// The Qt language whose English name is `name`.
QString localeOfLanguageName(const QString& name) {
  if (name.isEmpty()) return QString();
  for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
    const auto language = static_cast<QLocale::Language>(l);
    if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) != 0) continue;
    const QLocale locale(language);
    return locale.language() == language ? locale.name() : QString();
  }
  return QString();
}

}  // namespace

QString LocaleOfLanguage(const QString& localeText, const QString& languageName) {
  const QString named = localeText.trimmed();
  if (!named.isEmpty()) return named;
  return localeOfLanguageName(languageName.trimmed());
}

}  // namespace qv
