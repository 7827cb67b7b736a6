// Tonecaster.exe: the event sound player. Its whole command line (the
// arguments joined by single blanks, exactly as received) is the path of the
// sound to play; it shows nothing and ends when the sound has ended. A path
// that names no file plays nothing and the program ends about a second later.
#include <QApplication>
#include <QString>

#include <cstdlib>

#include "soundplayer/playing.h"

namespace {

QString commandLine(int argc, char** argv) {
  QString line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += QString::fromLocal8Bit(argv[i]);
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const QString path = commandLine(argc, argv);
  // Nothing is ever shown, so no display is needed.
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  // The command line is a path, not options for the toolkit.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  auto* playing = new qv::soundplayer::Playing;
  QObject::connect(playing, &QObject::destroyed, &app, &QCoreApplication::quit);
  playing->Playit(path);
  return app.exec();
}
