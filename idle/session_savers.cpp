// Following the owners of the daemons' bus names.
#include "idle/session_savers.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QStringList>

#include <filesystem>
#include <fstream>

#include "idle/desktop_lockers.h"

namespace qv::idle {
namespace {

// The file name of the program a process runs; its short name where its
// file cannot be read.
std::string ProgramOf(uint pid) {
  namespace fs = std::filesystem;
  // read_symlink with an error_code reports failure instead of throwing, for example when another
  // user's process link cannot be read. The short name from comm is then used, and it is empty if
  // that file cannot be read either.
  const fs::path proc = fs::path("/proc") / std::to_string(pid);
  std::error_code ec;
  const fs::path exe = fs::read_symlink(proc / "exe", ec);
  if (!ec) return exe.filename().string();
  std::string comm;
  std::getline(std::ifstream(proc / "comm"), comm);
  return comm;
}

// The owner serves as a screen-saver daemon: neither this starter nor a desktop's own locker.
bool OwnerIsDaemon(const QDBusConnection& bus, const QString& owner) {
  // This starter may own org.freedesktop.ScreenSaver itself, so its own unique name never counts
  // as a daemon.
  if (owner == bus.baseService()) return false;
  const QDBusReply<uint> pid = bus.interface()->servicePid(owner);
  // An owner whose pid the bus cannot tell counts as a daemon. Only an owner whose program
  // IsDesktopLocker accepts is excluded.
  return !pid.isValid() || !IsDesktopLocker(ProgramOf(pid.value()));
}

const QStringList& DaemonNames() {
  static const QStringList names = {"org.freedesktop.ScreenSaver", "org.mate.ScreenSaver", "org.gnome.ScreenSaver",
                                    "org.xfce.ScreenSaver"};
  return names;
}

}  // namespace

SessionSavers::SessionSavers() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return;
  // Without a bus no watcher is made, so owned_ stays empty and serving() always returns empty.
  watcher_ = std::make_unique<QDBusServiceWatcher>();
  watcher_->setConnection(bus);
  watcher_->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
  watcher_->setWatchedServices(DaemonNames());
  // Each owner change keeps owned_ current. An empty newOwner means the name was released, and
  // ownerChanged then removes it.
  QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
                   [this](const QString& name, const QString&, const QString& newOwner) { ownerChanged(name, newOwner); });
  // The watcher reports only changes, so the present owners are read once here to fill owned_.
  for (const QString& name : DaemonNames()) {
    const QDBusReply<QString> owner = bus.interface()->serviceOwner(name);
    if (owner.isValid()) ownerChanged(name, owner.value());
  }
}

void SessionSavers::ownerChanged(const QString& name, const QString& owner) {
  if (!owner.isEmpty() && OwnerIsDaemon(QDBusConnection::sessionBus(), owner))
    owned_.insert(name.toStdString());
  else
    owned_.erase(name.toStdString());
}

SessionSavers::~SessionSavers() = default;

// std::set keeps names sorted, so when several are owned, the first in order is reported. For
// example, org.mate.ScreenSaver comes before org.xfce.ScreenSaver.
std::string SessionSavers::serving() const { return owned_.empty() ? std::string() : *owned_.begin(); }

}  // namespace qv::idle
