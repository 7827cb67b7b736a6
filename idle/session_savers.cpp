// Following the owners of the daemons' bus names.
#include "idle/session_savers.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QStringList>

namespace qv::idle {
namespace {

const QStringList& DaemonNames() {
  static const QStringList names = {"org.freedesktop.ScreenSaver", "org.mate.ScreenSaver", "org.gnome.ScreenSaver",
                                    "org.xfce.ScreenSaver"};
  return names;
}

}  // namespace

SessionSavers::SessionSavers() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return;
  watcher_ = std::make_unique<QDBusServiceWatcher>();
  watcher_->setConnection(bus);
  watcher_->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
  watcher_->setWatchedServices(DaemonNames());
  QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
                   [this](const QString& name, const QString&, const QString& newOwner) {
                     if (newOwner.isEmpty())
                       owned_.erase(name.toStdString());
                     else
                       owned_.insert(name.toStdString());
                   });
  for (const QString& name : DaemonNames())
    if (bus.interface()->isServiceRegistered(name)) owned_.insert(name.toStdString());
}

SessionSavers::~SessionSavers() = default;

std::string SessionSavers::serving() const { return owned_.empty() ? std::string() : *owned_.begin(); }

}  // namespace qv::idle
