// composeScene: the target frame of a transition, i.e. the background (a
// colour, or a picture covering, centred, stretched or tiled) with the new
// picture placed over it by its fit.
#include <algorithm>
#include <optional>

#include "platform/xshow/render/effect_kit.h"
#include "platform/xshow/render/renderer.h"

namespace qv::xshow {

namespace {

// Top-left corner that centres a length n in a length total.
int centred(int total, int n) { return (total - n) / 2; }

void drawTiled(const Image& tile, Image& out) {
  for (int y = 0; y < out.height; ++y) {
    const uint32_t* src = tile.row(y % tile.height);
    uint32_t* dst = out.row(y);
    for (int x = 0; x < out.width; x += tile.width) {
      fx::copyPixels(dst + x, src, std::min(tile.width, out.width - x));
    }
  }
}

void drawBackground(const Scene& scene, Image& out) {
  std::fill(out.pixels.begin(), out.pixels.end(), scene.backgroundColor);
  const Image* bg = scene.backgroundPicture;
  if (bg == nullptr || bg->empty()) return;
  switch (scene.placement) {
    case BackgroundPlacement::Cover:  // a gradient strip spread over the control
    case BackgroundPlacement::Stretched:
      fx::drawScaledWhole(*bg, out, 0, 0, out.width, out.height);
      break;
    case BackgroundPlacement::Centered: {
      const int x = centred(out.width, bg->width), y = centred(out.height, bg->height);
      fx::drawScaledWhole(*bg, out, x, y, x + bg->width, y + bg->height);
      break;
    }
    case BackgroundPlacement::Tiled:
      drawTiled(*bg, out);
      break;
  }
}

bool covers(const PicturePlacement& placed, const Image& out) {
  return placed.x0 <= 0 && placed.y0 <= 0 && placed.x1 >= out.width && placed.y1 >= out.height;
}

}  // namespace

PicturePlacement PlacePicture(int pictureWidth, int pictureHeight, Fit fit, int width, int height) {
  int w = pictureWidth, h = pictureHeight;
  switch (fit) {
    case Fit::Stretch:
      w = width;
      h = height;
      break;
    case Fit::OwnSize:
      break;
    case Fit::Proportional:
    case Fit::Cover: {
      // As large as fits: the limiting side fills the frame; as small as
      // covers: the other side does.
      const bool wider = int64_t(pictureWidth) * height >= int64_t(pictureHeight) * width;
      if (wider == (fit == Fit::Proportional)) {
        w = width;
        h = std::max(1, int((int64_t(pictureHeight) * width * 2 + pictureWidth) / (2 * pictureWidth)));
      } else {
        h = height;
        w = std::max(1, int((int64_t(pictureWidth) * height * 2 + pictureHeight) / (2 * pictureHeight)));
      }
      break;
    }
  }
  const int x = centred(width, w), y = centred(height, h);
  return {x, y, x + w, y + h};
}

std::optional<BackgroundPlacement> TexturePlacement(int tileStyle) {
  switch (tileStyle) {
    case 0: return BackgroundPlacement::Centered;
    case 1: return BackgroundPlacement::Stretched;
    case 2: return BackgroundPlacement::Tiled;
    default: return std::nullopt;
  }
}

void composeScene(const Scene& scene, int width, int height, Image& out) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  out.width = width;
  out.height = height;
  out.pixels.resize(size_t(width) * size_t(height));
  if (out.empty()) return;
  const Image* pic = scene.picture != nullptr && !scene.picture->empty() ? scene.picture : nullptr;
  const std::optional<PicturePlacement> placed =
      pic ? std::optional(PlacePicture(pic->width, pic->height, scene.fit, width, height)) : std::nullopt;
  // A picture that covers the whole frame leaves nothing of the background to see.
  if (!placed || !covers(*placed, out)) drawBackground(scene, out);
  if (placed) fx::drawScaledWhole(*pic, out, placed->x0, placed->y0, placed->x1, placed->y1);
}

}  // namespace qv::xshow
