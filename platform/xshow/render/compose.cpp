// composeScene: the target frame of a transition, i.e. the background (a
// colour, or a picture covering, centred, stretched or tiled) with the new
// picture placed over it by its fit.
#include <algorithm>

#include "platform/xshow/render/effect_kit.h"
#include "platform/xshow/render/renderer.h"

namespace qv::xshow {

namespace {

// Top-left corner that centres a length n in a length total.
int centred(int total, int n) { return (total - n) / 2; }

void drawTiled(const Frame& tile, Frame& out) {
  for (int y = 0; y < out.height; ++y) {
    const uint32_t* src = tile.row(y % tile.height);
    uint32_t* dst = out.row(y);
    for (int x = 0; x < out.width; x += tile.width) {
      fx::copyPixels(dst + x, src, std::min(tile.width, out.width - x));
    }
  }
}

void drawBackground(const Scene& scene, Frame& out) {
  std::fill(out.pixels.begin(), out.pixels.end(), scene.backgroundColor);
  const Frame* bg = scene.backgroundPicture;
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

void drawPicture(const Frame& pic, Fit fit, Frame& out) {
  int w = pic.width, h = pic.height;
  switch (fit) {
    case Fit::Stretch:
      w = out.width;
      h = out.height;
      break;
    case Fit::OwnSize:
      break;
    case Fit::Proportional:
      // As large as fits: the limiting side fills the control.
      if (int64_t(pic.width) * out.height >= int64_t(pic.height) * out.width) {
        w = out.width;
        h = std::max(1, int((int64_t(pic.height) * out.width * 2 + pic.width) / (2 * pic.width)));
      } else {
        h = out.height;
        w = std::max(1, int((int64_t(pic.width) * out.height * 2 + pic.height) / (2 * pic.height)));
      }
      break;
  }
  const int x = centred(out.width, w), y = centred(out.height, h);
  fx::drawScaledWhole(pic, out, x, y, x + w, y + h);
}

}  // namespace

void composeScene(const Scene& scene, int width, int height, Frame& out) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  out.width = width;
  out.height = height;
  out.pixels.assign(size_t(width) * size_t(height), scene.backgroundColor);
  if (out.empty()) return;
  drawBackground(scene, out);
  if (scene.picture != nullptr && !scene.picture->empty()) drawPicture(*scene.picture, scene.fit, out);
}

}  // namespace qv::xshow
