// A stand-in for Plasma's session screen saver (ksmserver's
// org.freedesktop.ScreenSaver), speaking the part the idle starter asks:
// GetSessionIdleTime (milliseconds, as Plasma answers) and HasInhibit; or,
// run with the argument "gnome", for GNOME's session manager
// (org.gnome.SessionManager IsInhibited, true for the idle flag 8 only).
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
  bool HasInhibit() const { return inhibited_; }

 private:
  QElapsedTimer sinceInput_;
  qint64 lastInputAgoMs_ = 0;
  bool inhibited_ = false;
};

class SessionManager : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")

 public:
  explicit SessionManager(const SessionScreenSaver& saver) : saver_(saver) {}

 public slots:
  bool IsInhibited(uint flags) { return (flags & kIdleFlag) && saver_.HasInhibit(); }

 private:
  static constexpr uint kIdleFlag = 8;
  const SessionScreenSaver& saver_;
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  SessionScreenSaver saver;
  SessionManager manager(saver);
  const bool gnome = argc > 1 && QByteArray(argv[1]) == "gnome";
  QDBusConnection bus = QDBusConnection::sessionBus();
  const bool served =
      gnome ? bus.registerObject("/org/gnome/SessionManager", &manager, QDBusConnection::ExportAllSlots) &&
                  bus.registerService("org.gnome.SessionManager")
            : bus.registerObject("/org/freedesktop/ScreenSaver", &saver, QDBusConnection::ExportAllSlots) &&
                  bus.registerService("org.freedesktop.ScreenSaver");
  if (!served) return 1;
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
