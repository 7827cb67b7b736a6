// The transition renderer: composes one frame of a picture change from the
// frame shown before, the new picture placed over its background, an effect
// number 0..127 and the progress t in [0, 1]. Pure C++, no toolkit: the
// XShow widget and the tools feed it pixels and show what it returns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/xshow/render/damage.h"
#include "platform/xshow/render/image.h"

namespace qv::xshow {

namespace fx {
struct HeldFrame;
}  // namespace fx

// How the new picture sits in the control.
enum class Fit {
  Stretch,       // stretched to the whole control
  OwnSize,       // at its own size, centred (cropped when larger)
  Proportional,  // as large as fits, proportions kept, centred
  Cover,         // as small as covers the control, proportions kept, centred (cropped)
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
  const Image* backgroundPicture = nullptr;  // null: plain colour
  BackgroundPlacement placement = BackgroundPlacement::Cover;
  const Image* picture = nullptr;  // null: background only
  Fit fit = Fit::Stretch;
};

// Where a picture of pictureWidth x pictureHeight lands by its fit in a
// frame of width x height: left, top, right, bottom, reaching beyond the
// frame where a picture at its own size or covering it is larger.
struct PicturePlacement {
  int x0, y0, x1, y1;
};
PicturePlacement PlacePicture(int pictureWidth, int pictureHeight, Fit fit, int width, int height);

// Draws the scene into out (resized to width x height): the background, then
// the picture placed by PlacePicture.
void composeScene(const Scene& scene, int width, int height, Image& out);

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
  // `from`, t = 1 gives exactly `to`. out may hold the pixels of an input.
  void render(ImageView from, ImageView to, double t, Image& out);
  // The same into `pixels` (from's width * height, rows packed), memory
  // the caller owns: the place where the frame is shown. `holdsLastFrame`
  // says the memory still holds the frame this transition last drew into
  // it; effects that draw in place then write only the pixels that change.
  void renderInto(ImageView from, ImageView to, double t, uint32_t* pixels, bool holdsLastFrame = false);
  // Where the frames at progress `before` and t (each clamped to [0, 1]) of
  // a width x height transition differ: out gets rectangles that together
  // hold every pixel that differs, from the effect's geometry; none when
  // the two frames are one.
  void damage(int width, int height, double before, double t, Damage& out);

 private:
  void draw(ImageView from, ImageView to, double t, ImageSpan out, fx::HeldFrame* held = nullptr);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qv::xshow
