// Idle time asked of a desktop over the session bus, one method call per
// look: mutter's org.gnome.Mutter.IdleMonitor (GetIdletime) in GNOME, the
// session's org.freedesktop.ScreenSaver (GetSessionIdleTime) in Plasma.
// Both answer in milliseconds (Plasma's screen locker does, whatever the
// name's older documents say).
#pragma once

#include <memory>
#include <string>

#include "idle/idle_source.h"

namespace qv::idle {

struct BusIdleMethod {
  const char* name;  // for the log
  const char* service;
  const char* path;
  const char* interface;
  const char* method;
};
extern const BusIdleMethod kMutterIdleMonitor;
extern const BusIdleMethod kSessionScreenSaver;

class BusIdle : public IdleSource {
 public:
  // Empty when nobody on the session bus answers the method now.
  static std::unique_ptr<BusIdle> Connect(const BusIdleMethod& method, std::string session);

  std::string name() const override { return method_.name; }
  std::string session() const override { return session_; }
  std::optional<IdleReading> read(int timeoutSeconds) override;
  bool alive() const override;

 private:
  BusIdle(const BusIdleMethod& method, std::string session) : method_(method), session_(std::move(session)) {}
  const BusIdleMethod& method_;
  std::string session_;
};

}  // namespace qv::idle
