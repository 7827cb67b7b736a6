// Inhibitors on the session bus: served, or asked of the desktop.
#include "idle/session_inhibitors.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

namespace qv::idle {
namespace {

const char kScreenSaver[] = "org.freedesktop.ScreenSaver";
// GNOME's session manager's flag for "inhibit the session being marked idle".
constexpr uint kGnomeIdleFlag = 8;
// Each blocking call waits at most 2 s, so a look that asks both services can stall for up to 4 s.
constexpr int kCallTimeoutMs = 2000;

// The one boolean answer of a method, false when there is none.
bool AskBool(const QString& service, const QString& path, const QString& interface, const QString& method,
             const QVariantList& arguments = {}) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Checking that the name is registered first avoids a blocking call to nobody. A missing bus or
  // service counts as no inhibition.
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(service)) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
  call.setArguments(arguments);
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  // An error reply, a timeout or a reply without exactly one argument all read as false, so a
  // failure counts as not inhibited.
  return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1 &&
         reply.arguments().front().toBool();
}

}  // namespace

SessionInhibitors::SessionInhibitors(bool serveIfFree) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The starter serves nothing when asked not to, when there is no bus, or when another program
  // already owns the name. leaving_ then stays null, and inhibitor() only asks the others.
  if (!serveIfFree || !bus.isConnected() || bus.interface()->isServiceRegistered(kScreenSaver)) return;
  leaving_ = std::make_unique<QDBusServiceWatcher>();
  leaving_->setConnection(bus);
  leaving_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  // When a watched sender leaves the bus, every cookie it held is dropped and it is no longer
  // watched.
  connect(leaving_.get(), &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& sender) {
    book_.senderLeft(sender.toStdString());
    leaving_->removeWatchedService(sender);
  });
  // Clients call either path.
  for (const char* path : {"/org/freedesktop/ScreenSaver", "/ScreenSaver"})
    bus.registerObject(path, this, QDBusConnection::ExportAllSlots);
  // A daemon that comes later may take the name over.
  bus.interface()->registerService(kScreenSaver, QDBusConnectionInterface::DontQueueService,
                                   QDBusConnectionInterface::AllowReplacement);
}

SessionInhibitors::~SessionInhibitors() = default;

bool SessionInhibitors::serving() const {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The current owner is compared with this connection's unique name, so this turns false once a
  // later daemon has taken the name over.
  return bus.isConnected() && bus.interface()->serviceOwner(kScreenSaver).value() == bus.baseService();
}

uint SessionInhibitors::Inhibit(const QString& application, const QString& reason) {
  const QString sender = message().service();
  // A sender is watched from its first cookie on, so the watcher follows exactly the senders that
  // hold inhibitions.
  if (!book_.holds(sender.toStdString())) leaving_->addWatchedService(sender);
  return book_.inhibit(sender.toStdString(), application.toStdString(), reason.toStdString());
}

void SessionInhibitors::UnInhibit(uint cookie) {
  // message() is the call being served, so sender is the caller's unique bus name. A cookie that
  // is unknown or held by someone else gets an InvalidArgs error and changes nothing.
  const QString sender = message().service();
  if (!book_.uninhibit(sender.toStdString(), cookie)) {
    sendErrorReply(QDBusError::InvalidArgs, "no inhibition of this caller has that cookie");
    return;
  }
  // The watch on a sender ends with its last cookie.
  if (!book_.holds(sender.toStdString())) leaving_->removeWatchedService(sender);
}

std::string SessionInhibitors::inhibitor() {
  // The book is asked first, then the session's own org.freedesktop.ScreenSaver, but only when
  // this starter is not the one serving it, since the book already answered for that case. GNOME's
  // session manager is asked last.
  if (!book_.empty()) return book_.anyHolder();
  if (!serving() && AskBool(kScreenSaver, "/org/freedesktop/ScreenSaver", kScreenSaver, "HasInhibit"))
    return "a program, through the session's org.freedesktop.ScreenSaver";
  if (AskBool("org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "IsInhibited",
              {kGnomeIdleFlag}))
    return "a program, through GNOME's session manager";
  return {};
}

}  // namespace qv::idle
