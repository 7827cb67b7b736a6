// Real input for a headless mutter, which has no input devices: a remote
// desktop session of mutter's own (org.gnome.Mutter.RemoteDesktop) makes a
// virtual keyboard and pointer, whose events reach Wayland and X clients
// alike and count as the user's activity. The session lives as long as this
// program: it prints "ready" once started, then reads commands, one a line,
// and prints "done" after each:
//   key <code>       presses and releases the key of that evdev code
//                    (mutter 43 sends a key given by keysym nowhere)
//   move <dx> <dy>   moves the pointer by that much
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

const char kService[] = "org.gnome.Mutter.RemoteDesktop";

bool Succeeded(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ErrorMessage) return true;
  std::cerr << "qv-test-mutter-input: " << reply.errorMessage().toStdString() << "\n";
  return false;
}

bool Run(QDBusInterface& session, const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "key") {
    int code = 0;
    if (!(words >> code)) return false;
    return Succeeded(session.call("NotifyKeyboardKeycode", static_cast<uint>(code), true)) &&
           Succeeded(session.call("NotifyKeyboardKeycode", static_cast<uint>(code), false));
  }
  if (command == "move") {
    double dx = 0, dy = 0;
    if (!(words >> dx >> dy)) return false;
    return Succeeded(session.call("NotifyPointerMotionRelative", dx, dy));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  QDBusInterface desktop(kService, "/org/gnome/Mutter/RemoteDesktop", kService, bus);
  const QDBusReply<QDBusObjectPath> path = desktop.call("CreateSession");
  if (!path.isValid()) {
    std::cerr << "qv-test-mutter-input: " << path.error().message().toStdString() << "\n";
    return 1;
  }
  QDBusInterface session(kService, path.value().path(), QString(kService) + ".Session", bus);
  if (!Succeeded(session.call("Start"))) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    std::string line;
    if (!std::getline(std::cin, line)) {
      session.call("Stop");
      app.quit();
      return;
    }
    std::printf(Run(session, line) ? "done\n" : "failed\n");
    std::fflush(stdout);
  });
  return app.exec();
}
