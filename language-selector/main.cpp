// Idiomat.exe: the language selector. Its command line, joined back into
// one text, names the language file to change; without one it changes the
// manager's own languages.ini.
#include <QApplication>
#include <QStringList>

#include <memory>

#include "controls/dialogs.h"
#include "language-selector/frm_language.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList args = QApplication::arguments();
  args.removeFirst();
  const std::unique_ptr<qv::controls::Dialogs> dialogs = qv::controls::DialogsForPlatform();
  auto* window = new qv::language::FrmLanguage(qv::language::TargetFile(args.join(QLatin1Char(' '))), *dialogs);
  // A window kept off the task bar does not end the program by closing.
  QObject::connect(window, &QObject::destroyed, &app, &QApplication::quit);
  window->show();
  return QApplication::exec();
}
