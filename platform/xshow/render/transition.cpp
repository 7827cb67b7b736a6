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
  Image scratch;        // drawn into when out holds an input's pixels
  fx::HeldFrame held;   // what the memory drawn into last holds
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

bool sameSize(ImageView from, ImageView to) {
  return from.width == to.width && from.height == to.height && from.hasPixels() && to.hasPixels();
}

// True when out's pixels are the ones the view reads.
bool holdsInput(const Image& out, ImageView input) {
  return !out.pixels.empty() && input.data() == out.data();
}

// out (whose pixels are not the view's) takes a copy of the view's pixels;
// a view without pixels gives an empty frame.
void copyInto(ImageView image, Image& out) {
  if (!image.hasPixels()) {
    out = Image();
    return;
  }
  out.width = image.width;
  out.height = image.height;
  out.pixels.assign(image.data(), image.data() + image.size());
}

}  // namespace

void Transition::render(ImageView from, ImageView to, double t, Image& out) {
  if (holdsInput(out, from) || holdsInput(out, to)) {
    // Moving effects read the inputs while writing: draw aside, then swap in.
    render(from, to, t, state_->scratch);
    std::swap(out, state_->scratch);
    return;
  }
  if (!(t > 0.0)) t = 0.0;  // NaN counts as the start
  t = std::min(t, 1.0);
  if (t >= 1.0 || !sameSize(from, to) || to.empty()) {
    copyInto(to, out);  // mismatched inputs: show the new frame rather than read out of bounds
    return;
  }
  if (t <= 0.0) {
    copyInto(from, out);
    return;
  }
  out.width = from.width;
  out.height = from.height;
  out.pixels.resize(from.size());
  draw(from, to, t, out);
}

void Transition::renderInto(ImageView from, ImageView to, double t, uint32_t* pixels, bool holdsLastFrame) {
  if (!(t > 0.0)) t = 0.0;
  t = std::min(t, 1.0);
  const bool usable = sameSize(from, to) && !to.empty();
  State& s = *state_;
  const bool inPlace = usable && fx::effectAt(s.effect).drawing == fx::Drawing::InPlace;
  if (inPlace)
    s.held.drawingInto(pixels, from.width, from.height, holdsLastFrame);
  else
    s.held.drop();
  if (t <= 0.0 || t >= 1.0 || !usable) {
    const bool old = t <= 0.0 && usable;
    const ImageView whole = old ? from : to;
    if (whole.hasPixels()) std::copy_n(whole.data(), std::min(whole.size(), from.size()), pixels);
    if (inPlace) fx::holdWhole(s.held.rows, from.height, from.width, !old);
    return;
  }
  draw(from, to, t, ImageSpan(pixels, from.width, from.height), inPlace ? &s.held : nullptr);
}

void Transition::damage(int width, int height, double before, double t, Damage& out) {
  out.reset(width, height);
  before = std::clamp(before > 0.0 ? before : 0.0, 0.0, 1.0);  // NaN counts as the start
  t = std::clamp(t > 0.0 ? t : 0.0, 0.0, 1.0);
  if (before > t) std::swap(before, t);
  if (before == t || width <= 0 || height <= 0) return;
  const fx::Effect& effect = fx::effectAt(state_->effect);
  fx::DamageJob job{width, height, before, t, state_->seed, state_->maps, effect.params, out};
  fx::damageOf(effect)(job);
}

void Transition::draw(ImageView from, ImageView to, double t, ImageSpan out, fx::HeldFrame* held) {
  const fx::Effect& effect = fx::effectAt(state_->effect);
  fx::Job job{from, to, out, t, state_->seed, state_->maps, effect.params, held ? &held->rows : nullptr};
  effect.draw(job);
  fx::finishStreaming();
}

}  // namespace qv::xshow
