// Transition: one effect between two frames of one size. It owns the maps
// the effect builds per size; the per-frame work is the effect's draw call.
#include <algorithm>

#include "platform/xshow/render/effect_families.h"
#include "platform/xshow/render/effect_kit.h"
#include "platform/xshow/render/renderer.h"

namespace qv::xshow {

struct Transition::State {
  int effect = 0;
  uint32_t seed = 0;
  fx::Maps maps;
  Frame scratch;  // used when out is one of the inputs
  fx::HeldRows held;                    // what the memory drawn into last holds
  const uint32_t* heldAt = nullptr;     // that memory, while `held` describes it
};

Transition::Transition(int effect, uint32_t seed) : state_(std::make_unique<State>()) {
  state_->effect = std::clamp(effect, 0, kEffectCount - 1);
  state_->seed = seed;
}

Transition::~Transition() = default;
Transition::Transition(Transition&&) noexcept = default;
Transition& Transition::operator=(Transition&&) noexcept = default;

int Transition::effect() const { return state_->effect; }

namespace {

// A frame's pixels are its own or live in memory the caller holds.
bool holdsPixels(const Frame& f) { return f.external || f.pixels.size() == f.size(); }

bool sameSize(const Frame& from, const Frame& to) {
  return from.width == to.width && from.height == to.height && holdsPixels(from) && holdsPixels(to);
}

// out (not one of the inputs) takes a copy of f's pixels, wherever they live.
void copyFrame(const Frame& f, Frame& out) {
  out.width = f.width;
  out.height = f.height;
  out.external = nullptr;
  if (holdsPixels(f))
    out.pixels.assign(f.data(), f.data() + f.size());
  else
    out.pixels = f.pixels;
}

}  // namespace

void Transition::render(const Frame& from, const Frame& to, double t, Frame& out) {
  if (&out == &from || &out == &to) {
    // Moving effects read the inputs while writing: draw aside, then swap in.
    render(from, to, t, state_->scratch);
    std::swap(out, state_->scratch);
    return;
  }
  if (!(t > 0.0)) t = 0.0;  // NaN counts as the start
  t = std::min(t, 1.0);
  if (t >= 1.0 || !sameSize(from, to) || to.empty()) {
    copyFrame(to, out);  // mismatched inputs: show the new frame rather than read out of bounds
    return;
  }
  if (t <= 0.0) {
    copyFrame(from, out);
    return;
  }
  out.width = from.width;
  out.height = from.height;
  out.external = nullptr;
  out.pixels.resize(from.size());
  draw(from, to, t, out);
}

void Transition::renderInto(const Frame& from, const Frame& to, double t, uint32_t* pixels,
                            bool holdsLastFrame) {
  if (!(t > 0.0)) t = 0.0;
  t = std::min(t, 1.0);
  const bool usable = sameSize(from, to) && !to.empty();
  // The record describes `pixels` only when it was kept for this memory.
  State& s = *state_;
  const bool keeps = usable && fx::tracksHeldRows(fx::effectAt(s.effect));
  if (!keeps) {
    s.held.clear();
  } else if (!holdsLastFrame || pixels != s.heldAt) {
    fx::forgetAll(s.held, from.height);
  }
  s.heldAt = keeps ? pixels : nullptr;
  if (t <= 0.0 || t >= 1.0 || !usable) {
    const bool old = t <= 0.0 && usable;
    const Frame& whole = old ? from : to;
    if (holdsPixels(whole)) std::copy_n(whole.data(), std::min(whole.size(), from.size()), pixels);
    if (keeps) fx::holdWhole(s.held, from.height, from.width, !old);
    return;
  }
  Frame out;
  out.width = from.width;
  out.height = from.height;
  out.external = pixels;
  draw(from, to, t, out, keeps ? &s.held : nullptr);
}

void Transition::draw(const Frame& from, const Frame& to, double t, Frame& out, fx::HeldRows* held) {
  const fx::Effect& effect = fx::effectAt(state_->effect);
  fx::Job job{from, to, out, t, state_->seed, state_->maps, effect.params, held};
  effect.draw(job);
  fx::finishStreaming();
}

}  // namespace qv::xshow
