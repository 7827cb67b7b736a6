// The start-up language and the one QTranslator for Qt's own texts, kept as
// a named child of the application so a change of language replaces it.
#include "manager/language/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

#include "controls/language_locale.h"
#include "controls/registro.h"
#include "controls/varios.h"
#include "manager/language/language_text.h"

namespace qv::manager {
namespace {

const QString kDefaultLanguage = QStringLiteral("English");
const QString kTranslatorName = QStringLiteral("qv-qt-translations");

void removeInstalledTranslator(QCoreApplication& app) {
  if (auto* old = app.findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(old);
    delete old;
  }
}

}  // namespace

QString StartLanguage(const ProgramState& state) {
  const QString file = LanguagesFile(state);
  if (!FileExists(file)) return kDefaultLanguage;
  return ReadINI(file, QStringLiteral("LANGUAGES"), QStringLiteral("default"), kDefaultLanguage);
}

QString LanguageLocale(const ProgramState& state) {
  return LocaleOfLanguage(LanguageText(state, QStringLiteral("Locale")), state.languageName);
}

bool UseQtTranslations(const ProgramState& state) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  removeInstalledTranslator(*app);
  const QString locale = LanguageLocale(state);
  if (locale.isEmpty()) return false;
  auto translator = std::make_unique<QTranslator>(app);
  translator->setObjectName(kTranslatorName);
  if (!translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  return QCoreApplication::installTranslator(translator.release());
}

}  // namespace qv::manager
