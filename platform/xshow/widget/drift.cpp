// The drift: its path, its clock and its frames.
#include "platform/xshow/widget/drift.h"

#include <algorithm>

#include "platform/xshow/widget/frame_pacing.h"

namespace qv::xshow {

void Drift::aim(Picture picture, int width, int height, uint32_t seed) {
  picture_ = std::move(picture);
  seed_ = seed;
  progress_ = 0.0;
  state_ = State::Aimed;
  resize(width, height);
}

void Drift::resize(int width, int height) {
  width_ = width;
  height_ = height;
  if (!picture_) return;
  const Image& frame = picture_->frame;
  path_ = RandomDriftPath(frame.width, frame.height, width, height, seed_);
}

void Drift::clear() {
  state_ = State::Off;
  picture_.reset();
}

void Drift::run(int64_t nowMs, int durationMs) {
  if (state_ != State::Aimed) return;
  startMs_ = nowMs;
  durationMs_ = std::max(durationMs, 1);
  state_ = State::Moving;
}

void Drift::advance(int64_t nowMs) {
  if (state_ != State::Moving) return;
  progress_ = std::clamp(double(nowMs - startMs_) / durationMs_, 0.0, 1.0);
  if (progress_ >= 1.0) state_ = State::Ended;
}

int64_t Drift::nextFrameDelayMs(int64_t nowMs, double frameMs) const {
  return std::max<int64_t>(1, NextFrameDelayMs(nowMs - startMs_, frameMs, durationMs_));
}

void Drift::draw(Image& out) const {
  if (!picture_) return;
  out.width = width_;
  out.height = height_;
  out.pixels.resize(size_t(width_) * size_t(height_));
  DrawView(picture_->frame, path_.at(progress_), out);
}

}  // namespace qv::xshow
