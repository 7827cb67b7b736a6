// Pan and zoom: the drift paths and the bilinear resampler that draws a view.
#include "platform/xshow/render/pan_zoom.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/xshow/render/effect_kit.h"
#include "platform/xshow/render/random.h"

namespace qv::xshow {
namespace {

// The view's size against the largest the picture holds, at the two ends
// of a drift: zoomed out to 1/1.01, in to 1/1.07, so the pan always has
// room and the picture is never shown smaller than it was prepared.
constexpr double kZoomedOut = 1.0 / 1.01;
constexpr double kZoomedIn = 1.0 / 1.07;

constexpr int kOne = 256;  // a weight of 1

// Where frame line i (of n) samples the picture: the source line and the
// weight of the line after it, in 1/256. The centres of the frame's lines
// map to the view's [start, start + length); samples beyond the picture's
// `size` lines take its edge.
struct Sample {
  int32_t line;
  uint8_t weight;
};

void sampleLines(double start, double length, int n, int size, std::vector<Sample>& out) {
  out.resize(size_t(n));
  const double step = length / n;
  for (int i = 0; i < n; ++i) {
    const double at = std::clamp(start + (i + 0.5) * step - 0.5, 0.0, double(size - 1));
    int line = int(at);
    int weight = int(std::lround((at - line) * kOne));
    if (weight == kOne) {
      ++line;
      weight = 0;
    }
    out[size_t(i)] = {line, uint8_t(weight)};
  }
}

// Kernel: d = (a (256 - k) + b k + 128) / 256 per byte, each byte its own weight k.
QV_PIXEL_KERNEL void lerpBytes(uint8_t* __restrict d, const uint8_t* __restrict a, const uint8_t* __restrict b,
                               const uint8_t* __restrict k, size_t n) {
  for (size_t i = 0; i < n; ++i)
    d[i] = uint8_t((uint16_t(a[i] * uint16_t(kOne - k[i])) + uint16_t(b[i] * k[i]) + kOne / 2) >> 8);
}

// What one frame's rows share: the columns sampled, relative to the first
// one, and their weights a byte each channel; the row buffers.
struct Columns {
  int first = 0;         // the picture column of the row buffer's first pixel
  int length = 0;        // pixels of the row buffer: the columns sampled and the one after the last
  std::vector<int32_t> index;
  std::vector<uint8_t> weights;  // four a pixel
  std::vector<uint32_t> line, left, right;

  void plan(const std::vector<Sample>& samples) {
    first = samples.front().line;
    length = samples.back().line + 2 - first;
    index.resize(samples.size());
    weights.resize(samples.size() * 4);
    for (size_t i = 0; i < samples.size(); ++i) {
      index[i] = samples[i].line - first;
      std::fill_n(weights.begin() + ptrdiff_t(4 * i), 4, samples[i].weight);
    }
    line.resize(size_t(length));
    left.resize(samples.size());
    right.resize(samples.size());
  }
};

// One frame row: the two picture rows blended into the row buffer (the
// column after the picture's last repeats it), then each frame pixel
// blended from the two buffer pixels around its sample.
void drawRow(ImageView picture, const Sample& row, Columns& c, uint32_t* out) {
  const int below = std::min(row.line + 1, picture.height - 1);
  const int inside = std::min(c.length, picture.width - c.first);
  fx::blendBytes(reinterpret_cast<uint8_t*>(c.line.data()),
                 reinterpret_cast<const uint8_t*>(picture.row(row.line) + c.first),
                 reinterpret_cast<const uint8_t*>(picture.row(below) + c.first), size_t(inside) * 4, row.weight);
  if (inside < c.length) c.line[size_t(inside)] = c.line[size_t(inside - 1)];
  const int n = int(c.index.size());
  fx::gatherPixels(c.left.data(), c.line.data(), c.length, c.index.data(), n);
  fx::gatherPixels(c.right.data(), c.line.data() + 1, c.length - 1, c.index.data(), n);
  lerpBytes(reinterpret_cast<uint8_t*>(out), reinterpret_cast<const uint8_t*>(c.left.data()),
            reinterpret_cast<const uint8_t*>(c.right.data()), c.weights.data(), size_t(n) * 4);
}

}  // namespace

PanZoomSize PanZoomPictureSize(int width, int height) {
  return {int(std::lround(width * kPanZoomMargin)), int(std::lround(height * kPanZoomMargin))};
}

View DriftPath::at(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  const auto mix = [t](double a, double b) { return a + (b - a) * t; };
  return {mix(from.x, to.x), mix(from.y, to.y), mix(from.width, to.width), mix(from.height, to.height)};
}

// Views are placed by the share of the room around them they leave on the
// left and above; the two ends take opposite shares along the pan's
// direction. Both ends lie inside the picture, and position and size move
// evenly, so every view between them does too.
DriftPath RandomDriftPath(int pictureWidth, int pictureHeight, int width, int height, uint32_t seed) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || width <= 0 || height <= 0) return {};
  const double shape = double(width) / height;
  const double largestWidth = std::min(double(pictureWidth), pictureHeight * shape);
  const double largestHeight = largestWidth / shape;
  fx::Random random(seed);
  const bool zoomIn = random.below(2) == 0;
  const double angle = 2.0 * std::numbers::pi * double(random.below(1u << 16)) / double(1u << 16);
  const double dx = 0.5 * std::cos(angle), dy = 0.5 * std::sin(angle);
  const auto view = [&](double size, double shareX, double shareY) {
    const double w = largestWidth * size, h = largestHeight * size;
    return View{shareX * (pictureWidth - w), shareY * (pictureHeight - h), w, h};
  };
  return {view(zoomIn ? kZoomedOut : kZoomedIn, 0.5 - dx, 0.5 - dy),
          view(zoomIn ? kZoomedIn : kZoomedOut, 0.5 + dx, 0.5 + dy)};
}

void DrawView(ImageView picture, const View& view, ImageSpan out) {
  if (!picture.hasPixels() || picture.empty() || !out.hasPixels() || out.empty()) return;
  thread_local std::vector<Sample> columns, rows;
  thread_local Columns plan;
  sampleLines(view.x, view.width, out.width, picture.width, columns);
  sampleLines(view.y, view.height, out.height, picture.height, rows);
  plan.plan(columns);
  for (int y = 0; y < out.height; ++y) drawRow(picture, rows[size_t(y)], plan, out.row(y));
}

}  // namespace qv::xshow
