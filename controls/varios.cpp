// System helpers over the platform stand-ins and Qt.
#include "controls/varios.h"

#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/path_text.h"
#include "platform/system/screensaver_params.h"
#include "platform/system/short_path.h"

#include <QRect>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace qv {
namespace {

QString folderText(const std::filesystem::path& folder) {
  return QString::fromStdString(folder.string()) + u'/';
}

// Changes a window's flags in place. Qt hides a top-level window when its
// flags change; it comes back at the same place and size if it was shown.
void changeFlags(QWidget* window, Qt::WindowFlags flags) {
  if (!window || window->windowFlags() == flags) return;
  const bool wasVisible = window->isVisible();
  const QRect geometry = window->geometry();
  window->setWindowFlags(flags);
  if (window->geometry() != geometry) window->setGeometry(geometry);
  if (wasVisible) window->show();  // keeps a full-screen window full screen
}

// A generator seeded from the clock and a call counter, so two calls within
// the same clock tick still draw different colours.
std::mt19937 reseededGenerator() {
  static std::atomic<uint32_t> calls{0};
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  std::seed_seq seed{static_cast<uint32_t>(now), static_cast<uint32_t>(now >> 32),
                     calls.fetch_add(1, std::memory_order_relaxed)};
  return std::mt19937(seed);
}

// Runs of non-key pixels in one row, as one-pixel-high rectangles.
template <typename IsKey>
void appendRowRuns(int y, int width, IsKey isKey, std::vector<QRect>& rects) {
  int x = 0;
  while (x < width) {
    while (x < width && isKey(x)) ++x;
    const int start = x;
    while (x < width && !isKey(x)) ++x;
    if (x > start) rects.emplace_back(start, y, x - start, 1);
  }
}

}  // namespace

bool FileExists(const QString& path) { return sys::fileExists(sys::pathBytes(path)); }

QString WindowsFolder() { return folderText(sys::windowsFolder()); }

QString SystemFolder() { return folderText(sys::systemFolder()); }

QString ShortPath(const QString& path) {
  return sys::pathText(sys::shortPath(sys::pathBytes(path)));
}

QString LastPathPart(const QString& text) { return text.mid(text.lastIndexOf(u'/') + 1); }

void AddSystemMenu(QWidget* window) {
  if (!window) return;
  changeFlags(window, window->windowFlags() | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void PutWindowOnTop(QWidget* window, bool onTop) {
  if (!window) return;
  changeFlags(window, window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop));
  // Joining the topmost band also brings the window to its top.
  if (onTop && window->isVisible()) window->raise();
}

bool SetScreenSaveActive(bool active) { return sys::setScreenSaveActiveParam(active); }

int32_t RandomColor(int intensity) {
  if (intensity < 1 || intensity > 4) return 0;
  static constexpr double kBase[] = {0, 85, 170, 0};
  static constexpr double kSpan[] = {85, 85, 85, 255};
  const double base = kBase[intensity - 1];
  const double span = kSpan[intensity - 1];
  std::mt19937 generator = reseededGenerator();
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto channel = [&] { return static_cast<int32_t>(std::lround(base + span * unit(generator))); };
  const int32_t red = channel();
  const int32_t green = channel();
  const int32_t blue = channel();
  return red + 256 * green + 65536 * blue;
}

QRegion MakeRegionFromPicture(const QImage& picture, QRgb key) {
  if (picture.isNull()) return QRegion();
  const QImage pixels = picture.format() == QImage::Format_RGB32 ||
                                picture.format() == QImage::Format_ARGB32
                            ? picture
                            : picture.convertToFormat(QImage::Format_RGB32);
  const QRgb keyColour = key & RGB_MASK;
  std::vector<QRect> rects;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    appendRowRuns(y, pixels.width(), [&](int x) { return (row[x] & RGB_MASK) == keyColour; },
                  rects);
  }
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

}  // namespace qv
