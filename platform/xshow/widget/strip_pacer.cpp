// The background mark is per thread, so the decoders need no parameter for it.
#include "platform/xshow/widget/strip_pacer.h"

#include <thread>

namespace qv::xshow {
namespace {

thread_local bool inBackground = false;

}  // namespace

void DecodeInBackground() { inBackground = true; }

StripPacer::StripPacer() : pacing_(inBackground), stripStart_(std::chrono::steady_clock::now()) {}

void StripPacer::afterStrip() {
  if (!pacing_) return;
  std::this_thread::sleep_for(std::chrono::steady_clock::now() - stripStart_);
  stripStart_ = std::chrono::steady_clock::now();
}

}  // namespace qv::xshow
