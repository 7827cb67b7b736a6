// The background mark is per thread, so the decoders need no parameter for it.
#include "platform/xshow/widget/strip_pacer.h"

#include <thread>

namespace qv::xshow {
namespace {

thread_local const std::atomic<bool>* backgroundDue = nullptr;

}  // namespace

void DecodeInBackground(const std::atomic<bool>* due) { backgroundDue = due; }

StripPacer::StripPacer() : due_(backgroundDue), stripStart_(std::chrono::steady_clock::now()) {}

void StripPacer::afterStrip() {
  if (!due_ || due_->load(std::memory_order_relaxed)) return;
  std::this_thread::sleep_for(std::chrono::steady_clock::now() - stripStart_);
  stripStart_ = std::chrono::steady_clock::now();
}

}  // namespace qv::xshow
