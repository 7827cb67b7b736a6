// Ending a process cleanly on SIGTERM, SIGHUP and SIGINT: the signal only writes one
// byte into a pipe; the event loop reads it and calls the handler on the UI
// thread, where stopping the music and quitting are safe.
//
//   running --SIGTERM / SIGHUP / SIGINT--> handler (once) on the UI thread
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace qv::saver {

class EndSignals : public QObject {
 public:
  // From now until this object goes, SIGTERM, SIGHUP and SIGINT call `handler` (once)
  // on the UI thread instead of ending the process where it stands.
  explicit EndSignals(std::function<void()> handler);
  ~EndSignals() override;

  // A signal came (its handler may not have run yet, if no event loop ran).
  static bool Received();

 private:
  void Deliver();

  std::function<void()> handler_;
  QSocketNotifier* notifier_ = nullptr;
  bool delivered_ = false;
};

}  // namespace qv::saver
