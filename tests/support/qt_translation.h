// Qt's own texts as Qt's Spanish translation has them, read from its .qm
// file, so a test compares against the installed translation and not
// against a guess of its wording.
#pragma once

#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace qv::test {

// "" when the translation is not installed or lacks the text.
inline QString QtSpanish(const char* context, const char* text) {
  QTranslator spanish;
  if (!spanish.load(QLocale(QLocale::Spanish), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return QString();
  return spanish.translate(context, text);
}

}  // namespace qv::test
