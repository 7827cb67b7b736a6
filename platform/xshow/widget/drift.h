// The drift of the picture on screen between transitions, in pan and zoom:
// the path its view takes across the picture (render/pan_zoom.h) and the
// time it takes. XShow aims a drift when it starts a picture (its first
// frame is the transition's target), runs it once the picture is in, and
// at each tick while no transition runs has the frame due drawn.
//
//   Off --aim()--> Aimed --run()--> Moving --advance() reaches the end--> Ended
//   any --aim()--> Aimed             any --clear()--> Off
//   resize() keeps the state and the progress, with a path for the new size
#pragma once

#include <cstdint>
#include <memory>

#include "platform/xshow/render/pan_zoom.h"
#include "platform/xshow/widget/picture_decoder.h"

namespace qv::xshow {

class Drift {
 public:
  using Picture = std::shared_ptr<const DecodedPicture>;

  // A new path across `picture` for a width x height frame, drawn from
  // `seed`, at its start and not moving yet.
  void aim(Picture picture, int width, int height, uint32_t seed);
  // The same drift for a frame of another size.
  void resize(int width, int height);
  void clear();
  // Starts an aimed drift moving at nowMs, to reach its end durationMs later.
  void run(int64_t nowMs, int durationMs);
  // The progress of the frame due at nowMs; at the end the drift ends.
  void advance(int64_t nowMs);

  bool aimed() const { return state_ == State::Aimed; }
  bool moving() const { return state_ == State::Moving; }
  bool off() const { return state_ == State::Off; }
  // Milliseconds from nowMs to the next frame of a moving drift: frameMs
  // apart from its start, the last exactly at its end.
  int64_t nextFrameDelayMs(int64_t nowMs, double frameMs) const;

  // The frame at the present progress into out, which takes the frame's size.
  void draw(Image& out) const;

 private:
  enum class State : uint8_t { Off, Aimed, Moving, Ended };

  State state_ = State::Off;
  Picture picture_;
  int width_ = 0, height_ = 0;
  uint32_t seed_ = 0;
  DriftPath path_;
  int64_t startMs_ = 0;
  int durationMs_ = 0;
  double progress_ = 0.0;
};

}  // namespace qv::xshow
