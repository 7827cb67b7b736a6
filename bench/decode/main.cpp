// Measures decoding a 12 MP photograph for a 1920x1080 screen through the
// show's decoder, as HEIC beside the same photograph as JPEG (the HEIC is
// made from the JPEG by heif-enc at its default quality; with --all also
// AVIF by avifenc at its default and JPEG XL by cjxl at distance 1, coded
// from the pixels rather than kept as the JPEG's own coefficients). The
// formats take turns, run after run, so a busy machine slows them alike;
// the ratios of one run are what count.
//
// Build and run (release):
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_SANITIZE=OFF
//   cmake --build build/rel --target bench_decode && build/rel/bin/bench_decode
// Usage: bench_decode [--runs N] [--all]
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/common/test_photo.h"
#include "platform/xshow/widget/picture_decoder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Format {
  const char* name;
  QString path;
  std::vector<double> ms;
};

bool encode(const QString& program, const QStringList& args) {
  QProcess encoder;
  encoder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  encoder.setStandardOutputFile(QProcess::nullDevice());
  encoder.start(program, args);
  return encoder.waitForFinished(-1) && encoder.exitCode() == 0;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  int runs = 9;
  bool all = false;
  for (int i = 1; i < argc; ++i) {
    if (QByteArray(argv[i]) == "--runs" && i + 1 < argc) runs = std::atoi(argv[++i]);
    if (QByteArray(argv[i]) == "--all") all = true;
  }
  QTemporaryDir dir;
  const QString jpeg = qv::bench::WritePhoto(dir.path(), 0, QSize(4000, 3000));
  std::vector<Format> formats{{"JPEG", jpeg, {}}, {"HEIC", dir.filePath("photo.heic"), {}}};
  if (!encode("heif-enc", {"-o", formats[1].path, jpeg})) return std::fprintf(stderr, "heif-enc failed\n"), 1;
  if (all) {
    formats.push_back({"AVIF", dir.filePath("photo.avif"), {}});
    formats.push_back({"JPEG XL", dir.filePath("photo.jxl"), {}});
    if (!encode("avifenc", {jpeg, formats[2].path}) ||
        !encode("cjxl", {"--lossless_jpeg=0", "-d", "1", jpeg, formats[3].path}))
      return std::fprintf(stderr, "avifenc or cjxl failed\n"), 1;
  }

  const qv::xshow::DecodeTarget target{QSize(1920, 1080), qv::xshow::Fit::Proportional};
  for (int run = 0; run < runs; ++run)
    for (Format& f : formats) {
      const auto start = Clock::now();
      const auto decoded = qv::xshow::decodePicture(f.path, target);
      f.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (!decoded || decoded->frame.width != 1440 || decoded->frame.height != 1080)
        return std::fprintf(stderr, "%s: not decoded to 1440x1080\n", f.name), 1;
    }

  std::printf("12 MP photograph (4000x3000) decoded for 1920x1080, %d runs\n", runs);
  const double jpegMs = median(formats[0].ms);
  for (const Format& f : formats)
    std::printf("  %-8s %8.0f KB   median %7.1f ms   %.2fx JPEG\n", f.name, double(QFileInfo(f.path).size()) / 1024,
                median(f.ms), median(f.ms) / jpegMs);
  return 0;
}
