// A stand-in for Plasma's session screen saver (ksmserver's
// org.freedesktop.ScreenSaver), speaking the part the idle starter asks:
// GetSessionIdleTime (milliseconds, as Plasma answers) and HasInhibit.
// The user it serves is told by commands, one a line:
//   input      the user's input now
//   idle <ms>  the user's last input that long ago
//   inhibit    a program inhibits the screen saver; release: none does
// Prints "serving" once it owns the name, "done" after each command.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

class SessionScreenSaver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public:
  SessionScreenSaver() { sinceInput_.start(); }
  void command(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    qint64 ms = 0;
    if (word == "input" || (word == "idle" && (words >> ms))) {
      sinceInput_.restart();
      lastInputAgoMs_ = ms;
    }
    if (word == "inhibit") inhibited_ = true;
    if (word == "release") inhibited_ = false;
  }

 public slots:
  uint GetSessionIdleTime() { return static_cast<uint>(lastInputAgoMs_ + sinceInput_.elapsed()); }
  bool HasInhibit() { return inhibited_; }

 private:
  QElapsedTimer sinceInput_;
  qint64 lastInputAgoMs_ = 0;
  bool inhibited_ = false;
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  SessionScreenSaver saver;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerObject("/org/freedesktop/ScreenSaver", &saver, QDBusConnection::ExportAllSlots) ||
      !bus.registerService("org.freedesktop.ScreenSaver"))
    return 1;
  std::printf("serving\n");
  std::fflush(stdout);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    std::string line;
    if (!std::getline(std::cin, line)) {
      app.quit();
      return;
    }
    saver.command(line);
    std::printf("done\n");
    std::fflush(stdout);
  });
  return app.exec();
}

#include "session_screensaver.moc"
