// A stand-in for a screen-saver daemon on the session bus: owns the name
// given, prints "owned" once it holds it, then lives until killed; the name
// goes with it.
#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  if (!QDBusConnection::sessionBus().registerService(QString::fromLocal8Bit(argv[1]))) return 1;
  std::printf("owned\n");
  std::fflush(stdout);
  return app.exec();
}
