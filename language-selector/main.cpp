// Idiomat.exe: the language selector. Its command line, joined back into
// one text, names the language file to change; without one it changes the
// manager's own languages.ini. Without a display (a terminal) it works
// offscreen: nobody can choose there, so it prints what the file offers,
// changes nothing and ends with a non-zero code.
#include <QApplication>
#include <QListWidget>
#include <QStringList>

#include <cstdio>
#include <memory>

#include "controls/dialogs.h"
#include "controls/focus_style.h"
#include "language-selector/frm_language.h"
#include "platform/system/display_check.h"
#include "platform/system/package_home.h"

namespace {

// The one line a run without a display prints.
QString unchosen(const QString& target, const QListWidget& list) {
  QStringList offered;
  for (int row = 0; row < list.count(); ++row) offered << list.item(row)->text();
  return QStringLiteral("Idiomat.exe: choosing a language needs a display; %1 is left as it is (it offers %2)")
      .arg(target.isEmpty() ? QStringLiteral("no language file") : target,
           offered.isEmpty() ? QStringLiteral("no language") : offered.join(QStringLiteral(", ")));
}

}  // namespace

int main(int argc, char** argv) {
  qv::sys::layOutHomeFromPackage();
  const auto display = qv::sys::prepareDisplay("Idiomat.exe", qv::sys::WithoutDisplay::Offscreen);
  QApplication app(argc, argv);
  QApplication::setStyle(new qv::controls::FocusMarkStyle);
  QStringList args = QApplication::arguments();
  args.removeFirst();
  const std::unique_ptr<qv::controls::Dialogs> dialogs = qv::controls::DialogsForPlatform();
  const QString target = qv::language::TargetFile(args.join(QLatin1Char(' ')));
  auto* window = new qv::language::FrmLanguage(target, *dialogs);
  if (QApplication::platformName() == QLatin1String("offscreen")) {
    std::fprintf(stderr, "%s\n", unchosen(target, *window->List()).toLocal8Bit().constData());
    delete window;
    return 1;
  }
  // A window kept off the task bar does not end the program by closing.
  QObject::connect(window, &QObject::destroyed, &app, &QApplication::quit);
  window->show();
  return QApplication::exec();
}
