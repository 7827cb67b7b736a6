// A program that inhibits the screen saver over the session bus, as a
// video player does (org.freedesktop.ScreenSaver Inhibit). Reads commands,
// one a line, and answers each with one line:
//   inhibit          -> "cookie N"
//   uninhibit N      -> "released", or "refused" when the service said no
// Its inhibitions go when it ends.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

QDBusMessage Call(const char* method, const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                                     "org.freedesktop.ScreenSaver", method);
  call.setArguments(arguments);
  return QDBusConnection::sessionBus().call(call);
}

std::string Run(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "inhibit") {
    const QDBusMessage reply = Call("Inhibit", {QString("qv-test"), QString("a video plays")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return "refused";
    return "cookie " + std::to_string(reply.arguments().front().toUInt());
  }
  uint cookie = 0;
  if (command == "uninhibit" && (words >> cookie))
    return Call("UnInhibit", {cookie}).type() == QDBusMessage::ReplyMessage ? "released" : "refused";
  return "unknown";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    std::string line;
    if (!std::getline(std::cin, line)) {
      app.quit();
      return;
    }
    std::printf("%s\n", Run(line).c_str());
    std::fflush(stdout);
  });
  return app.exec();
}
