// The SizeHeader's fields are read least significant bit first:
//   small (1 bit)
//   small:  height/8 - 1 (5 bits), ratio (3 bits), [width/8 - 1 (5 bits) when ratio is 0]
//   else:   height - 1 (U32: 2-bit selector, then 9, 13, 18 or 30 bits), ratio (3 bits),
//           [width - 1 (the same U32) when ratio is 0]
// A ratio of 1 to 7 gives the width from the height: 1, 12/10, 4/3, 3/2,
// 16/9, 5/4, 2. The container is a signature box, then boxes as in
// ISO-BMFF; the codestream's first bytes are the body of `jxlc`, or of the
// first `jxlp` after its 4-byte part counter.
#include "manager/lists/jxl_header.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace qv::manager {
namespace {

using Bytes = std::span<const uint8_t>;

constexpr uint8_t kContainerSignature[] = {0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A};
// The codestream bytes a SizeHeader needs at most: the signature and 68 bits.
constexpr size_t kHeaderBytes = 11;

class Bits {
 public:
  explicit Bits(Bytes bytes) : bytes_(bytes) {}
  // The next `count` bits (at most 32); nothing once the bytes run out.
  std::optional<uint32_t> Read(int count) {
    uint64_t v = 0;
    for (int i = 0; i < count; ++i, ++at_) {
      if (at_ / 8 >= bytes_.size()) return std::nullopt;
      v |= uint64_t((bytes_[at_ / 8] >> (at_ % 8)) & 1) << i;
    }
    return uint32_t(v);
  }
  // A size field: a 2-bit selector of 9, 13, 18 or 30 bits, plus one.
  std::optional<uint32_t> Size() {
    static constexpr std::array<int, 4> kWidths{9, 13, 18, 30};
    const std::optional<uint32_t> selector = Read(2);
    if (!selector) return std::nullopt;
    const std::optional<uint32_t> value = Read(kWidths[*selector]);
    if (!value) return std::nullopt;
    return *value + 1;
  }

 private:
  Bytes bytes_;
  size_t at_ = 0;
};

uint32_t Be32(Bytes b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The codestream's first bytes (up to kHeaderBytes) gathered from the
// container's boxes.
std::vector<uint8_t> CodestreamStart(Bytes file) {
  std::vector<uint8_t> start;
  size_t at = sizeof kContainerSignature;
  while (file.size() - at >= 8 && start.size() < kHeaderBytes) {
    uint64_t size = Be32(file, at);
    size_t header = 8;
    if (size == 1) {
      if (file.size() - at < 16) break;
      size = uint64_t(Be32(file, at + 8)) << 32 | Be32(file, at + 12);
      header = 16;
    } else if (size == 0) {
      size = file.size() - at;
    }
    if (size < header) break;
    const size_t end = size > file.size() - at ? file.size() : at + size_t(size);
    const Bytes type = file.subspan(at + 4, 4);
    size_t body = at + header;
    const bool whole = std::memcmp(type.data(), "jxlc", 4) == 0, part = std::memcmp(type.data(), "jxlp", 4) == 0;
    if (part) body += 4;  // the part counter
    if ((whole || part) && body < end) {
      const size_t take = std::min(end - body, kHeaderBytes - start.size());
      start.insert(start.end(), file.begin() + ptrdiff_t(body), file.begin() + ptrdiff_t(body + take));
    }
    if (whole) break;
    at = end;
  }
  return start;
}

}  // namespace

std::optional<JxlSize> ReadJxlSize(Bytes bytes) {
  std::vector<uint8_t> stream;
  if (bytes.size() >= sizeof kContainerSignature &&
      std::memcmp(bytes.data(), kContainerSignature, sizeof kContainerSignature) == 0)
    stream = CodestreamStart(bytes);
  else
    stream.assign(bytes.begin(), bytes.begin() + ptrdiff_t(std::min(bytes.size(), kHeaderBytes)));
  if (stream.size() < 2 || stream[0] != 0xFF || stream[1] != 0x0A) return std::nullopt;

  static constexpr std::array<std::array<uint32_t, 2>, 8> kRatios{
      {{0, 0}, {1, 1}, {12, 10}, {4, 3}, {3, 2}, {16, 9}, {5, 4}, {2, 1}}};
  Bits bits(Bytes(stream).subspan(2));
  const std::optional<uint32_t> small = bits.Read(1);
  if (!small) return std::nullopt;
  const auto length = [&]() -> std::optional<uint32_t> {
    if (!*small) return bits.Size();
    const std::optional<uint32_t> eighths = bits.Read(5);
    if (!eighths) return std::nullopt;
    return 8 * (*eighths + 1);
  };
  const std::optional<uint32_t> height = length();
  if (!height) return std::nullopt;
  const std::optional<uint32_t> ratio = bits.Read(3);
  if (!ratio) return std::nullopt;
  if (*ratio != 0) {
    const auto [num, den] = kRatios[*ratio];
    return JxlSize{uint32_t(uint64_t(*height) * num / den), *height};
  }
  const std::optional<uint32_t> width = length();
  if (!width) return std::nullopt;
  return JxlSize{*width, *height};
}

}  // namespace qv::manager
