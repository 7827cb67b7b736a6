// Idle time by a method call on the session bus.
#include "idle/bus_idle.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <limits>

namespace qv::idle {
namespace {

// A look must not hang the cycle on a desktop that stopped answering.
constexpr int kCallTimeoutMs = 2000;

// Empty when there is no session bus, the reply is an error or timeout, it has other than one
// argument, or that argument is not a number or exceeds int64_t.
std::optional<int64_t> Ask(const BusIdleMethod& method) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return std::nullopt;
  const QDBusMessage call = QDBusMessage::createMethodCall(method.service, method.path, method.interface, method.method);
  // A blocking call with no event loop; a desktop that does not answer within 2 s gives an error
  // reply.
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return std::nullopt;
  bool number = false;
  const qulonglong ms = reply.arguments().front().toULongLong(&number);
  // Values above int64_t's maximum are refused so the cast below cannot wrap.
  if (!number || ms > static_cast<qulonglong>(std::numeric_limits<int64_t>::max())) return std::nullopt;
  return static_cast<int64_t>(ms);
}

}  // namespace

// BusIdle keeps a reference to its method, so the method passed to Connect must outlive the
// source, as these constants do.
const BusIdleMethod kMutterIdleMonitor = {"mutter's idle monitor", "org.gnome.Mutter.IdleMonitor",
                                          "/org/gnome/Mutter/IdleMonitor/Core", "org.gnome.Mutter.IdleMonitor",
                                          "GetIdletime"};
const BusIdleMethod kSessionScreenSaver = {"the session's screen saver", "org.freedesktop.ScreenSaver",
                                           "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                                           "GetSessionIdleTime"};

// Probes once with a real call; `new` is used because the constructor is private.
std::unique_ptr<BusIdle> BusIdle::Connect(const BusIdleMethod& method, std::string session) {
  if (!Ask(method)) return nullptr;
  return std::unique_ptr<BusIdle>(new BusIdle(method, std::move(session)));
}

// The timeout argument is unused: the call has its own 2 s limit. Only idleMs is filled.
std::optional<IdleReading> BusIdle::read(int) {
  const auto ms = Ask(method_);
  if (!ms) return std::nullopt;
  IdleReading reading;
  reading.idleMs = *ms;
  return reading;
}

// Only asks whether the service's name is registered, without calling the method, so read can
// still come back empty while this is true.
bool BusIdle::alive() const {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(method_.service);
}

}  // namespace qv::idle
