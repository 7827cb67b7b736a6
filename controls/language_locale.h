// Which locale an interface language of languages.ini speaks, for the
// programs that write in it: Qt's translations of its standard texts in
// the manager, the date on a photo in the show.
#pragma once

#include <QString>

namespace qv {

// `localeText` (the section's "Locale" text: "es", "pt_BR") when it has
// one; else the Qt language whose English name the section has
// ("Spanish" gives es_ES); "" when neither tells.
QString LocaleOfLanguage(const QString& localeText, const QString& languageName);

}  // namespace qv
