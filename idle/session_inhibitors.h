// What inhibits the show over the session bus. org.freedesktop.ScreenSaver
// Inhibit (video players, presentations): where nobody in the session
// serves that name, this starter serves it itself (Inhibit, UnInhibit, a
// cookie per call, released by the caller only, and all of a caller's
// gone when it leaves the bus); where the desktop serves it, the desktop
// is asked (Plasma's HasInhibit). GNOME's session manager is asked too
// (IsInhibited with the idle flag), which covers its own Inhibit and the
// ones GNOME Shell takes for org.freedesktop.ScreenSaver.
#pragma once

#include <QDBusContext>
#include <QObject>

#include <memory>
#include <string>

#include "idle/inhibit_book.h"

class QDBusServiceWatcher;

namespace qv::idle {

class SessionInhibitors : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public:
  // serveIfFree: take org.freedesktop.ScreenSaver when nobody holds it.
  explicit SessionInhibitors(bool serveIfFree);
  ~SessionInhibitors() override;
  // Who inhibits now ("application (reason)", or the desktop's name for
  // one it holds); empty when nobody does.
  std::string inhibitor();

 public slots:
  uint Inhibit(const QString& application, const QString& reason);
  void UnInhibit(uint cookie);

 private:
  bool serving() const;
  InhibitBook book_;
  std::unique_ptr<QDBusServiceWatcher> leaving_;
};

}  // namespace qv::idle
