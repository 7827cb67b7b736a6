// libjxl's event loop over a Qt device: the basic information (size,
// orientation, alpha) comes first and decides whether the picture is
// decoded at all; then the first frame is decoded into 8-bit RGB, or RGBA
// when the picture has alpha (straight, not premultiplied), on libjxl's
// thread pool.
#include "platform/xshow/widget/jxl_decoder.h"

#include <jxl/decode.h>
#include <jxl/decode_cxx.h>
#include <jxl/thread_parallel_runner.h>
#include <jxl/thread_parallel_runner_cxx.h>

#include <climits>
#include <memory>
#include <vector>

#include "platform/xshow/widget/codec_pixels.h"
#include "platform/xshow/widget/file_holds_pixels.h"
#include "platform/xshow/widget/reduction_plan.h"

namespace qv::xshow {
namespace {

// The file goes to the codec this many bytes at a time.
constexpr qint64 kPieceBytes = 256 * 1024;

// The most pixels a byte holds: eight times what cjxl makes of one flat
// colour at its lowest quality (about 77,000 pixels a byte on an 8000x8000
// picture).
constexpr qint64 kMaxPixelsPerByte = qint64(1) << 20;

// The decoder fed from the file a piece at a time as it asks for more.
class Feed {
 public:
  Feed(QIODevice& file, const std::atomic<bool>* cancelled) : file_(file), cancelled_(cancelled) {}

  JxlDecoder* decoder() const { return decoder_.get(); }

  // The decoder's next event; JXL_DEC_ERROR also when the file ends before
  // the picture does, a read fails or the decode is called off.
  JxlDecoderStatus next() {
    for (;;) {
      const JxlDecoderStatus status = JxlDecoderProcessInput(decoder_.get());
      if (status != JXL_DEC_NEED_MORE_INPUT) return status;
      if ((cancelled_ && cancelled_->load()) || !more()) return JXL_DEC_ERROR;
    }
  }

 private:
  // The bytes the decoder has not taken yet and the next piece of the file.
  bool more() {
    if (closed_) return false;
    const size_t left = JxlDecoderReleaseInput(decoder_.get());
    input_.erase(input_.begin(), input_.end() - qsizetype(left));
    const size_t kept = input_.size();
    input_.resize(kept + size_t(kPieceBytes));
    const qint64 got = file_.read(reinterpret_cast<char*>(input_.data() + kept), kPieceBytes);
    if (got <= 0) return false;
    input_.resize(kept + size_t(got));
    if (JxlDecoderSetInput(decoder_.get(), input_.data(), input_.size()) != JXL_DEC_SUCCESS) return false;
    if (file_.atEnd()) {
      JxlDecoderCloseInput(decoder_.get());
      closed_ = true;
    }
    return true;
  }

  QIODevice& file_;
  const std::atomic<bool>* cancelled_;
  JxlDecoderPtr decoder_ = JxlDecoderMake(nullptr);
  std::vector<uint8_t> input_;
  bool closed_ = false;
};

// The size as shown: orientations 5 to 8 turn the picture on its side.
QSize uprightSize(const JxlBasicInfo& info) {
  const QSize stored(int(info.xsize), int(info.ysize));
  return info.orientation >= JXL_ORIENT_TRANSPOSE ? stored.transposed() : stored;
}

// The basic information of the picture at the start of the file.
std::optional<JxlBasicInfo> basicInfo(Feed& feed) {
  JxlBasicInfo info;
  if (feed.next() != JXL_DEC_BASIC_INFO || JxlDecoderGetBasicInfo(feed.decoder(), &info) != JXL_DEC_SUCCESS)
    return std::nullopt;
  if (info.xsize == 0 || info.ysize == 0 || info.xsize > INT_MAX || info.ysize > INT_MAX) return std::nullopt;
  return info;
}

}  // namespace

std::optional<QSize> JxlPictureSize(QIODevice& file) {
  if (!file.seek(0)) return std::nullopt;
  Feed feed(file, nullptr);
  if (!feed.decoder() || JxlDecoderSubscribeEvents(feed.decoder(), JXL_DEC_BASIC_INFO) != JXL_DEC_SUCCESS)
    return std::nullopt;
  const std::optional<JxlBasicInfo> info = basicInfo(feed);
  if (!info) return std::nullopt;
  return uprightSize(*info);
}

std::optional<DecodedPicture> DecodeJxl(QIODevice& file, const DecodeTarget& target,
                                        const std::atomic<bool>* cancelled) {
  if (!file.seek(0)) return std::nullopt;
  Feed feed(file, cancelled);
  const JxlThreadParallelRunnerPtr runner =
      JxlThreadParallelRunnerMake(nullptr, JxlThreadParallelRunnerDefaultNumWorkerThreads());
  JxlDecoder* decoder = feed.decoder();
  if (!decoder || !runner ||
      JxlDecoderSubscribeEvents(decoder, JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS ||
      JxlDecoderSetParallelRunner(decoder, JxlThreadParallelRunner, runner.get()) != JXL_DEC_SUCCESS ||
      JxlDecoderSetUnpremultiplyAlpha(decoder, JXL_TRUE) != JXL_DEC_SUCCESS)
    return std::nullopt;
  const std::optional<JxlBasicInfo> info = basicInfo(feed);
  if (!info) return std::nullopt;
  const QSize size = uprightSize(*info);
  if (qint64(size.width()) * size.height() > kMaxDecodedPixels || !FileHoldsPixels(size, file.size(), kMaxPixelsPerByte))
    return std::nullopt;

  const JxlPixelFormat format{info->alpha_bits > 0 ? 4u : 3u, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  // Left unwritten until the codec fills it: the memory of a file that
  // holds less than it declares is never taken.
  std::unique_ptr<uint8_t[]> buffer;
  for (JxlDecoderStatus status = feed.next(); status != JXL_DEC_FULL_IMAGE; status = feed.next()) {
    size_t bytes = 0;
    if (status != JXL_DEC_NEED_IMAGE_OUT_BUFFER || JxlDecoderImageOutBufferSize(decoder, &format, &bytes) != JXL_DEC_SUCCESS ||
        bytes != size_t(size.width()) * size_t(size.height()) * format.num_channels)
      return std::nullopt;
    buffer = std::make_unique_for_overwrite<uint8_t[]>(bytes);
    if (JxlDecoderSetImageOutBuffer(decoder, &format, buffer.get(), bytes) != JXL_DEC_SUCCESS) return std::nullopt;
  }
  if (!buffer || (cancelled && cancelled->load())) return std::nullopt;

  const CodecPixels pixels{buffer.get(), size.width(), size.height(), size_t(size.width()) * format.num_channels,
                           int(format.num_channels), false};
  DecodedPicture out;
  out.fileSize = size;
  out.target = target;
  const Reduction reduction = PlanReduction(size, target.size, target.fit);
  out.whole = reduction.none();
  out.frame = FrameFromCodecPixels(pixels, reduction, cancelled);
  if (out.frame.empty()) return std::nullopt;
  return out;
}

}  // namespace qv::xshow
