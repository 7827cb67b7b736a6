// A walk over boxes: a box is its 32-bit size (1: a 64-bit size follows;
// 0: it runs to the end of what holds it), its four-letter type, and its
// body; a full box starts its body with a version byte and three bytes of
// flags. Every read is checked against the bytes at hand.
#include "manager/lists/heif_header.h"

#include <string_view>
#include <vector>

namespace qv::manager {
namespace {

using Bytes = std::span<const uint8_t>;

uint32_t Be(Bytes b, size_t at, size_t width) {
  uint32_t v = 0;
  for (size_t i = 0; i < width; ++i) v = v << 8 | b[at + i];
  return v;
}

struct Box {
  std::string_view type;
  Bytes body;
};

// The boxes one after another in `bytes`, each cut to what is at hand.
std::vector<Box> Boxes(Bytes bytes) {
  std::vector<Box> boxes;
  size_t at = 0;
  while (bytes.size() - at >= 8) {
    uint64_t size = Be(bytes, at, 4);
    size_t header = 8;
    if (size == 1) {
      if (bytes.size() - at < 16) break;
      size = uint64_t(Be(bytes, at + 8, 4)) << 32 | Be(bytes, at + 12, 4);
      header = 16;
    } else if (size == 0) {
      size = bytes.size() - at;
    }
    if (size < header) break;
    const size_t end = size > bytes.size() - at ? bytes.size() : at + size_t(size);
    boxes.push_back({std::string_view(reinterpret_cast<const char*>(bytes.data() + at + 4), 4),
                     bytes.subspan(at + header, end - at - header)});
    at = end;
  }
  return boxes;
}

std::optional<Bytes> Child(Bytes bytes, std::string_view type) {
  for (const Box& box : Boxes(bytes))
    if (box.type == type) return box.body;
  return std::nullopt;
}

// A full box's body after its version and flags.
std::optional<Bytes> FullBody(std::optional<Bytes> body) {
  if (!body || body->size() < 4) return std::nullopt;
  return body->subspan(4);
}

std::optional<uint32_t> PrimaryItem(Bytes meta) {
  const std::optional<Bytes> pitm = Child(meta, "pitm");
  if (!pitm || pitm->size() < 4) return std::nullopt;
  const size_t width = (*pitm)[0] == 0 ? 2 : 4;
  if (pitm->size() < 4 + width) return std::nullopt;
  return Be(*pitm, 4, width);
}

// The 1-based property indexes `ipma` associates with `item`.
std::vector<uint32_t> Associations(Bytes ipma, uint32_t item) {
  if (ipma.size() < 8) return {};
  const bool wideItems = ipma[0] >= 1, wideIndexes = ipma[3] & 1;
  const size_t itemBytes = wideItems ? 4 : 2, indexBytes = wideIndexes ? 2 : 1;
  const uint32_t entries = Be(ipma, 4, 4);
  size_t at = 8;
  for (uint32_t e = 0; e < entries && ipma.size() - at >= itemBytes + 1; ++e) {
    const uint32_t id = Be(ipma, at, itemBytes);
    const size_t count = ipma[at + itemBytes];
    at += itemBytes + 1;
    if (ipma.size() - at < count * indexBytes) return {};
    if (id == item) {
      std::vector<uint32_t> indexes;
      for (size_t k = 0; k < count; ++k)
        indexes.push_back(Be(ipma, at + k * indexBytes, indexBytes) & (wideIndexes ? 0x7FFFu : 0x7Fu));
      return indexes;
    }
    at += count * indexBytes;
  }
  return {};
}

}  // namespace

std::optional<HeifHeader> ReadHeifHeader(Bytes bytes) {
  const std::optional<Bytes> meta = FullBody(Child(bytes, "meta"));
  if (!meta) return std::nullopt;
  const std::optional<uint32_t> primary = PrimaryItem(*meta);
  const std::optional<Bytes> iprp = Child(*meta, "iprp");
  if (!primary || !iprp) return std::nullopt;
  const std::optional<Bytes> ipco = Child(*iprp, "ipco");
  const std::optional<Bytes> ipma = Child(*iprp, "ipma");
  if (!ipco || !ipma) return std::nullopt;
  const std::vector<Box> properties = Boxes(*ipco);
  std::optional<HeifHeader> header;
  int depth = 0;
  for (const uint32_t index : Associations(*ipma, *primary)) {
    if (index == 0 || index > properties.size()) continue;
    const Box& property = properties[index - 1];
    const std::optional<Bytes> body = FullBody(property.body);
    if (!body) continue;
    if (property.type == "ispe" && body->size() >= 8 && !header)
      header = HeifHeader{Be(*body, 0, 4), Be(*body, 4, 4), 0};
    if (property.type == "pixi" && !body->empty() && body->size() >= 1u + (*body)[0] && depth == 0)
      for (size_t c = 0; c < (*body)[0]; ++c) depth += (*body)[1 + c];
  }
  if (header) header->depth = depth;
  return header;
}

}  // namespace qv::manager
