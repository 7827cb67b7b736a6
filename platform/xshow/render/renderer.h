// The transition renderer: composes one frame of a picture change from the
// frame shown before, the new picture placed over its background, an effect
// number 0..127 and the progress t in [0, 1]. Pure C++, no toolkit: the
// XShow widget and the tools feed it pixels and show what it returns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace qv::xshow {

namespace fx {
struct HeldRow;
using HeldRows = std::vector<HeldRow>;
}  // namespace fx

// A 32-bit picture, one uint32_t per pixel as 0xFFRRGGBB (the layout of
// QImage::Format_RGB32), rows packed without padding.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // When set, the pixels live there (width * height, rows packed) and
  // `pixels` is unused: a frame drawn where it is shown.
  uint32_t* external = nullptr;

  Frame() = default;
  Frame(int w, int h, uint32_t fill = 0xFF000000u)
      : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  size_t size() const { return size_t(width) * size_t(height); }
  uint32_t* data() { return external ? external : pixels.data(); }
  const uint32_t* data() const { return external ? external : pixels.data(); }
  uint32_t* row(int y) { return data() + size_t(y) * size_t(width); }
  const uint32_t* row(int y) const { return data() + size_t(y) * size_t(width); }
};

// How the new picture sits in the control.
enum class Fit {
  Stretch,       // stretched to the whole control
  OwnSize,       // at its own size, centred (cropped when larger)
  Proportional,  // as large as fits, proportions kept, centred
};

// How a background picture is laid: the control's setting 3.
enum class BackgroundPlacement {
  Cover = -1,  // before setting 3 is given: the picture covers the control
  Centered = 0,
  Stretched = 2,
  Tiled = 3,
};

// How a theme lays its texture by its "TileStyle": 0 centred, 1 stretched to
// the screen, 2 tiled; any other style lays nothing.
std::optional<BackgroundPlacement> TexturePlacement(int tileStyle);

// Everything that makes the target frame of a transition.
struct Scene {
  uint32_t backgroundColor = 0xFF000000u;  // 0xFFRRGGBB
  const Frame* backgroundPicture = nullptr;  // null: plain colour
  BackgroundPlacement placement = BackgroundPlacement::Cover;
  const Frame* picture = nullptr;  // null: background only
  Fit fit = Fit::Stretch;
};

// Draws the scene into out (resized to width x height): the background, then
// the picture placed by its fit.
void composeScene(const Scene& scene, int width, int height, Frame& out);

constexpr int kEffectCount = 128;

// Display name of effect n ("Swap", "Expand from right", ...); "" outside 0..127.
std::string_view effectName(int effect);

// Builds the maps that effects share per frame size (the angle maps), so the
// first frame of a transition at that size costs no more than a later one.
// Safe to call from any thread; meant to run off the UI thread as soon as
// the size is known.
void PrepareTransitionMaps(int width, int height);

// One transition from a frame to a target frame of the same size. Keeps the
// maps an effect computes once per size, so rendering many frames of the
// same transition costs only the per-frame work.
class Transition {
 public:
  Transition(int effect, uint32_t seed);
  ~Transition();
  Transition(Transition&&) noexcept;
  Transition& operator=(Transition&&) noexcept;

  int effect() const;
  // Writes the frame at progress t (clamped to [0, 1]) into out, which takes
  // the size of `from`. `from` and `to` have the same size. t = 0 gives
  // `from`, t = 1 gives exactly `to`.
  void render(const Frame& from, const Frame& to, double t, Frame& out);
  // The same into `pixels` (from's width * height, rows packed), memory
  // the caller owns: the place where the frame is shown. `holdsLastFrame`
  // says the memory still holds the frame this transition last drew into
  // it; effects that uncover the new picture in place then write only the
  // pixels that change.
  void renderInto(const Frame& from, const Frame& to, double t, uint32_t* pixels,
                  bool holdsLastFrame = false);

 private:
  void draw(const Frame& from, const Frame& to, double t, Frame& out, fx::HeldRows* held = nullptr);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qv::xshow
