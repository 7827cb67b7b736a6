// Fuzzer for the picture decoding entry of the transition control. The
// first bytes choose what the picture is decoded for (the control's size,
// up to 2047x2047, and the fit); the rest is written to a file, as the
// control only ever decodes files. Any file must decode or be refused
// without a fault, and a decoded frame must be whole and no larger than the
// decoding asked for.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/xshow/widget/picture_decoder.h"

namespace {

std::string file;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);  // the image format plugins
  const char* shm = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  file = std::string(shm) + "/qv-picture-fuzz-" + std::to_string(::getpid());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  qv::xshow::DecodeTarget target;
  target.size = QSize(in.ConsumeIntegralInRange(0, 2047), in.ConsumeIntegralInRange(0, 2047));
  target.fit = static_cast<qv::xshow::Fit>(in.ConsumeIntegralInRange(0, 2));
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  const auto picture = qv::xshow::decodePicture(QString::fromStdString(file), target);
  if (!picture) return 0;
  const qv::xshow::Image& frame = picture->frame;
  check(!frame.empty() && frame.pixels.size() == frame.size());
  if (!target.size.isEmpty() && !picture->whole) {
    check(frame.width <= std::max(target.size.width(), 1) &&
          frame.height <= std::max(target.size.height(), 1));
  }
  return 0;
}
