// The self-pipe that turns SIGTERM, SIGHUP and SIGINT into a call on the UI thread.
#include "saver/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

namespace qv::saver {
namespace {

// The pipe lives at file scope because the signal handler cannot reach an object. It is created
// once, and later EndSignals objects reuse it.
int pipeEnds[2] = {-1, -1};
std::atomic<bool> received{false};
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kSignalCount = int(sizeof kSignals / sizeof kSignals[0]);
// These are the handlers that were in place before; the destructor puts them back.
struct sigaction previous[kSignalCount];

// The handler does only async-signal-safe work: an atomic store and a write. It saves errno
// because write may change it under the code the signal interrupted.
void OnSignal(int) {
  received = true;
  const int saved = errno;
  const char byte = 1;
  // The pipe is non-blocking, so when it is full the byte is dropped instead of blocking the
  // handler; one unread byte is already enough to wake the notifier.
  [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
  errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void()> handler) : handler_(std::move(handler)) {
  // If the pipe cannot be made, no handlers are installed and there is no notifier, so the
  // destructor restores nothing.
  if (pipeEnds[0] < 0 && pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Deliver(); });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets system calls interrupted on the UI thread resume instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &previous[i]);
}

EndSignals::~EndSignals() {
  if (!notifier_) return;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

bool EndSignals::Received() { return received; }

void EndSignals::Deliver() {
  char bytes[16];
  // The loop drains every pending byte; a read on the empty non-blocking pipe fails and ends it,
  // and the notifier does not fire again for the same bytes.
  while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {
  }
  // Several signals, or several bytes, still produce a single call of the handler.
  if (delivered_) return;
  delivered_ = true;
  if (handler_) handler_();
}

}  // namespace qv::saver
