// xshow-render: draws transition frames to picture files, to look at them.
//   xshow-render --effect N --t 0.5 [--from a.jpg] [--to b.jpg]
//                [--size 640x360] [--seed S] -o out.png
//   xshow-render --contact-sheet out.png [--from a.jpg] [--to b.jpg]
// Without pictures it draws two synthetic ones: a blue gradient with a grid
// (the old picture) and an orange one with circles (the new one).
#include <QFont>
#include <algorithm>
#include <cstring>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/xshow/render/renderer.h"

namespace {

using qv::xshow::Image;

// Settings from the command line. parse leaves exactly one of output and sheet non-empty and keeps
// effect within 0..kEffectCount-1; width and height size only the single frame, since the sheet
// uses its own cell size.
struct Options {
  int effect = 0;
  double t = 0.5;
  uint32_t seed = 1;
  int width = 640, height = 360;
  QString from, to, output, sheet;
};

// Converting to RGB32 first gives four bytes a pixel in any source format. Each row is then copied
// on its own through row(), so only the width times four bytes of pixels move, whatever either
// side keeps between rows.
Image toFrame(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  Image f(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    std::memcpy(f.row(y), rgb.constScanLine(y), size_t(rgb.width()) * 4);
  }
  return f;
}

// The reverse of toFrame, row by row, into a new RGB32 QImage of the frame's size.
QImage toImage(const Image& f) {
  QImage image(f.width, f.height, QImage::Format_RGB32);
  for (int y = 0; y < f.height; ++y) std::memcpy(image.scanLine(y), f.row(y), size_t(f.width) * 4);
  return image;
}

// The outgoing picture is a blue gradient with a grid of 12 columns and 8 rows. The incoming one
// is orange with circles around the centre, from radius h/10 growing by h/6 until the radius
// reaches w. Each is labelled OLD or NEW in white, with the pen at least 1 pixel wide and the font
// at least 8 pixels.
QImage synthetic(bool incoming, int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, incoming ? QColor(255, 200, 40) : QColor(10, 30, 120));
  g.setColorAt(1, incoming ? QColor(200, 60, 0) : QColor(60, 140, 255));
  p.fillRect(image.rect(), g);
  p.setPen(QPen(incoming ? QColor(90, 20, 0) : QColor(230, 240, 255), std::max(1, w / 200)));
  if (incoming) {
    for (int r = h / 10; r < w; r += h / 6) p.drawEllipse(QPoint(w / 2, h / 2), r, r);
  } else {
    for (int x = 0; x < w; x += w / 12) p.drawLine(x, 0, x, h);
    for (int y = 0; y < h; y += h / 8) p.drawLine(0, y, w, y);
  }
  QFont font;
  font.setPixelSize(std::max(8, h / 4));
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(image.rect(), Qt::AlignCenter, incoming ? "NEW" : "OLD");
  return image;
}

// The picture from the file, fitted to the size, or the synthetic one.
std::optional<Image> picture(const QString& path, bool incoming, int w, int h) {
  // A synthetic picture is drawn at w by h directly, so it skips the fitting below.
  if (path.isEmpty()) return toFrame(synthetic(incoming, w, h));
  QImage image(path);
  if (image.isNull()) {
    std::fprintf(stderr, "xshow-render: cannot read %s\n", qPrintable(path));
    return std::nullopt;
  }
  // The file's picture keeps its own size here; composeScene then fits it proportionally into a w
  // by h frame, so frames from two different files match in size.
  const Image picture = toFrame(image);
  Image out;
  qv::xshow::Scene scene;
  scene.picture = &picture;
  scene.fit = qv::xshow::Fit::Proportional;
  qv::xshow::composeScene(scene, w, h, out);
  return out;
}

// Both sides must be positive and at most 16384; "640x" or "0x360" fails.
bool parseSize(const char* text, int& w, int& h) {
  return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Every option takes a value, so a last argument without one rejects the whole command line.
    const bool hasValue = i + 1 < argc;
    if (!hasValue) return std::nullopt;
    const char* value = argv[++i];
    if (arg == "--effect") o.effect = std::atoi(value);
    else if (arg == "--t") o.t = std::atof(value);
    else if (arg == "--seed") o.seed = uint32_t(std::strtoul(value, nullptr, 10));
    else if (arg == "--from") o.from = value;
    else if (arg == "--to") o.to = value;
    else if (arg == "-o") o.output = value;
    else if (arg == "--contact-sheet") o.sheet = value;
    else if (arg == "--size") {
      // A bad size rejects the command line rather than keeping the default 640x360.
      if (!parseSize(value, o.width, o.height)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  // Exactly one of -o and --contact-sheet must be given; both or neither is a usage error.
  if (o.output.isEmpty() == o.sheet.isEmpty()) return std::nullopt;
  if (o.effect < 0 || o.effect >= qv::xshow::kEffectCount) return std::nullopt;
  return o;
}

bool save(const QImage& image, const QString& path) {
  if (image.save(path)) return true;
  std::fprintf(stderr, "xshow-render: cannot write %s\n", qPrintable(path));
  return false;
}

// Both pictures are made at the chosen size before the transition renders one frame at progress t.
int renderOne(const Options& o) {
  const auto from = picture(o.from, false, o.width, o.height);
  const auto to = picture(o.to, true, o.width, o.height);
  if (!from || !to) return 1;
  Image out;
  qv::xshow::Transition(o.effect, o.seed).render(*from, *to, o.t, out);
  return save(toImage(out), o.output) ? 0 : 1;
}

int renderSheet(const Options& o) {
  constexpr int kColumns = 8, kCellW = 240, kCellH = 135, kLabelH = 30;
  const auto from = picture(o.from, false, kCellW, kCellH);
  const auto to = picture(o.to, true, kCellW, kCellH);
  if (!from || !to) return 1;
  // Rounding up leaves room for a partly filled last row; for 130 effects, (130 + 7) / 8 gives 17
  // rows.
  const int rows = (qv::xshow::kEffectCount + kColumns - 1) / kColumns;
  // Each cell is 4 pixels wider than a frame, as a gap, and has a 30-pixel band below it for the
  // label.
  QImage sheet(kColumns * (kCellW + 4), rows * (kCellH + kLabelH), QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  QFont font;
  font.setPixelSize(11);
  p.setFont(font);
  for (int e = 0; e < qv::xshow::kEffectCount; ++e) {
    Image out;
    // Every cell shows its effect halfway, at t = 0.5, with the same seed.
    qv::xshow::Transition(e, o.seed).render(*from, *to, 0.5, out);
    // Effects run left to right, then on to the next row; effect 9 sits in column 1 of row 1.
    const int x = (e % kColumns) * (kCellW + 4), y = (e / kColumns) * (kCellH + kLabelH);
    p.drawImage(x, y, toImage(out));
    const QString label = QString("%1 %2").arg(e).arg(QString::fromUtf8(
        qv::xshow::effectName(e).data(), int(qv::xshow::effectName(e).size())));
    p.drawText(QRect(x, y + kCellH, kCellW, kLabelH), Qt::AlignCenter | Qt::TextWordWrap, label);
  }
  p.end();
  return save(sheet, o.sheet) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: xshow-render --effect N --t T [--from a.jpg] [--to b.jpg] "
                 "[--size WxH] [--seed S] -o out.png\n"
                 "       xshow-render --contact-sheet out.png [--from a.jpg] [--to b.jpg]\n");
    return 2;
  }
  // It only draws into pictures: no display is needed unless one is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the labels and synthetic pictures
  return options->sheet.isEmpty() ? renderOne(*options) : renderSheet(*options);
}
