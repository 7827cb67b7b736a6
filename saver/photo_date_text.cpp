// The interface language's date pattern and locale, read once.
#include "saver/photo_date_text.h"

#include "controls/language_locale.h"
#include "controls/registro.h"

namespace qv::saver {
namespace {

const QString kDefaultLanguage = QStringLiteral("English");

}  // namespace

// locale_ begins as C, Qt's neutral English, and stays so when the language's locale cannot be
// told.
PhotoDateText::PhotoDateText(const QString& languagesFile) : locale_(QLocale::c()) {
  const ProfileSnapshot file(languagesFile);
  // An entry of only spaces counts as no choice and falls back to English.
  QString language = file.Read(QStringLiteral("LANGUAGES"), QStringLiteral("default")).trimmed();
  if (language.isEmpty()) language = kDefaultLanguage;
  const QString locale = LocaleOfLanguage(file.Read(language, QStringLiteral("Locale")), language);
  if (!locale.isEmpty()) locale_ = QLocale(locale);
  // An empty or missing PhotoDateFormat leaves pattern_ empty, which operator() reads as the
  // locale's long date.
  pattern_ = file.Read(language, QStringLiteral("PhotoDateFormat")).trimmed();
}

QString PhotoDateText::operator()(QDate date) const {
  return pattern_.isEmpty() ? locale_.toString(date, QLocale::LongFormat) : locale_.toString(date, pattern_);
}

}  // namespace qv::saver
