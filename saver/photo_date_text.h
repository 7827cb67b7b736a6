// The date a photo was taken as the show writes it on the picture: in the
// interface language chosen for the manager ("default" of [LANGUAGES] in
// languages.ini, English when none is chosen), by that language's
// "PhotoDateFormat" text, a date pattern as QLocale reads it ("MMMM d,
// yyyy", "d 'de' MMMM 'de' yyyy"), with the month names of the language's
// locale. A language without the text writes its locale's long date; one
// whose locale cannot be told, Qt's neutral English. Never the system's
// locale: the show speaks as the manager does.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace qv::saver {

class PhotoDateText {
 public:
  // Reads the language file once; a missing file reads as empty.
  explicit PhotoDateText(const QString& languagesFile);

  QString operator()(QDate date) const;

 private:
  QLocale locale_;
  QString pattern_;  // "" : the locale's long date
};

}  // namespace qv::saver
