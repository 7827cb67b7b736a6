// The screen-saver daemons of the session bus: mate-screensaver,
// xfce4-screensaver, gnome-screensaver and the freedesktop service that
// others' daemons own. Owners are followed by signals from the bus, so
// waiting costs nothing; without a session bus none is ever seen. A name
// owned by a desktop's own shell or locker (GNOME Shell, Plasma's
// ksmserver: desktop_lockers.h), or by this starter itself, is no daemon.
#pragma once

#include <QObject>

#include <memory>
#include <set>
#include <string>

class QDBusServiceWatcher;

namespace qv::idle {

class SessionSavers : public QObject {
 public:
  SessionSavers();
  ~SessionSavers() override;
  // A bus name of a daemon that serves now; empty when none does.
  std::string serving() const;

 private:
  void ownerChanged(const QString& name, const QString& owner);
  std::unique_ptr<QDBusServiceWatcher> watcher_;
  std::set<std::string> owned_;
};

}  // namespace qv::idle
