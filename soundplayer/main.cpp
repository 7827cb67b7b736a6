// Tonecaster.exe: the event sound player. Its whole command line (the
// arguments joined by single blanks, exactly as received) is the path of the
// sound to play; it shows nothing and ends when the sound has ended. A path
// that names no file plays nothing and the program ends about a second later.
#include <QApplication>
#include <QString>

#include <string>

#include "platform/system/display_check.h"
#include "platform/system/package_home.h"
#include "platform/system/path_text.h"
#include "soundplayer/playing.h"

namespace {

// The line as the bytes it holds, so a path that is not UTF-8 still names
// its file.
QString commandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return qv::sys::pathText(line);
}

}  // namespace

int main(int argc, char** argv) {
  qv::sys::layOutHomeFromPackage();
  const QString path = commandLine(argc, argv);
  // Nothing is ever shown, so no display is needed, whatever the session
  // asks of Qt.
  qv::sys::useOffscreenPlatform();
  // The command line is a path, not options for the toolkit.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  auto* playing = new qv::soundplayer::Playing;
  QObject::connect(playing, &QObject::destroyed, &app, &QCoreApplication::quit);
  playing->Playit(path);
  return app.exec();
}
