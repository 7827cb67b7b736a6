// The picture-header reader: a table of crafted headers for each format
// rule and bound, our own pictures read from their files, files that are
// not regular (never opened, never blocking), and IsImageFile.
#include "manager/lists/image_info.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/phone_pictures.h"

namespace qv::manager {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// `size` zero bytes with the given (position, value) pairs written in.
Bytes At(size_t size, std::initializer_list<std::pair<size_t, uint8_t>> values) {
  Bytes b(size, 0);
  for (auto [at, v] : values) b.at(at) = v;
  return b;
}

// A 32-byte PNG header: signature, width and height (big-endian, 4 bytes
// each at 16 and 20), bit depth at 24, colour type at 25.
Bytes Png(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType) {
  Bytes b = At(32, {{0, 137}, {1, 'P'}, {2, 'N'}, {3, 'G'}, {24, bitDepth}, {25, colourType}});
  for (int i = 0; i < 4; ++i) {
    b[16 + i] = uint8_t(width >> (24 - 8 * i));
    b[20 + i] = uint8_t(height >> (24 - 8 * i));
  }
  return b;
}

Bytes Gif(uint16_t width, uint16_t height, uint8_t packed) {
  return At(13, {{0, 'G'}, {1, 'I'}, {2, 'F'}, {3, '8'}, {4, '9'}, {5, 'a'},
                 {6, uint8_t(width)}, {7, uint8_t(width >> 8)}, {8, uint8_t(height)},
                 {9, uint8_t(height >> 8)}, {10, packed}});
}

// A 54-byte BMP header: width and height little-endian (4 bytes each at 18
// and 22), bits per pixel at 28.
Bytes Bmp(int32_t width, int32_t height, uint8_t bits) {
  Bytes b = At(54, {{0, 'B'}, {1, 'M'}, {28, bits}});
  for (int i = 0; i < 4; ++i) {
    b[18 + i] = uint8_t(uint32_t(width) >> (8 * i));
    b[22 + i] = uint8_t(uint32_t(height) >> (8 * i));
  }
  return b;
}

// A JPEG start-of-frame segment: marker, length 8 + 3 × components,
// precision 8, height, width, component count (component entries follow).
Bytes Frame(uint8_t marker, uint16_t width, uint16_t height, uint8_t components) {
  return {0xFF, marker, 0, uint8_t(8 + 3 * components), 8, uint8_t(height >> 8), uint8_t(height),
          uint8_t(width >> 8), uint8_t(width), components};
}

// A segment of another kind: marker, length, and length - 2 zero bytes.
Bytes Segment(uint8_t marker, uint16_t length) {
  Bytes b(2u + std::max<uint16_t>(length, 2), 0);
  b[0] = 0xFF;
  b[1] = marker;
  b[2] = uint8_t(length >> 8);
  b[3] = uint8_t(length);
  return b;
}

// A segment of another kind whose body is `body`.
Bytes SegmentWith(uint8_t marker, const Bytes& body) {
  Bytes b = Segment(marker, uint16_t(body.size() + 2));
  std::copy(body.begin(), body.end(), b.begin() + 4);
  return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const Bytes kSoi{0xFF, 0xD8};
// The bytes of a frame header after its length (precision 8, 1 × 1 pixel,
// 3 components): a segment of another kind holding them is no frame.
const Bytes kFrameLikeBody{8, 0, 1, 0, 1, 3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1};

// `junk` zero bytes, the start-of-image marker, then `rest`.
Bytes Jpeg(size_t junk, const Bytes& rest) { return Cat({Bytes(junk, 0), kSoi, rest}); }

// A JPEG whose frame marker starts at position `at`, reached through one
// APP0 segment after a start-of-image marker at 0.
Bytes JpegFrameAt(size_t at) {
  const size_t appLength = at - 4;  // the APP0 segment spans positions 2 .. at - 1
  return Cat({kSoi, Segment(0xE0, uint16_t(appLength)), Frame(0xC0, 321, 123, 3)});
}

Bytes Be32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

// An ISO-BMFF box: size, type, body; a full box puts version and flags first.
Bytes Box(const char* type, const Bytes& body) {
  return Cat({Be32(uint32_t(8 + body.size())), Bytes(type, type + 4), body});
}
Bytes FullBox(const char* type, uint8_t version, uint8_t flags, const Bytes& body) {
  return Box(type, Cat({{version, 0, 0, flags}, body}));
}

// A HEIF (or with brand "avif" an AVIF) whose primary item 1 has the
// properties ispe `width` x `height` and pixi 8, 8, 8, and item 2 a small
// ispe of its own; `before` lies between the ftyp and meta boxes.
Bytes Heif(const char* brand, uint32_t width, uint32_t height, const Bytes& before = {}) {
  const Bytes ftyp = Box("ftyp", Cat({Bytes(brand, brand + 4), Be32(0), Bytes{'m', 'i', 'f', '1'}}));
  const Bytes ipco = Box("ipco", Cat({FullBox("ispe", 0, 0, Cat({Be32(width), Be32(height)})),
                                      FullBox("pixi", 0, 0, {3, 8, 8, 8}),
                                      FullBox("ispe", 0, 0, Cat({Be32(2), Be32(2)}))}));
  // Two entries: item 2 has property 3; item 1 properties 1 and 2 (the first essential).
  const Bytes ipma = FullBox("ipma", 0, 0, Cat({Be32(2), {0, 2, 1, 3}, {0, 1, 2, 0x81, 2}}));
  const Bytes meta = FullBox("meta", 0, 0, Cat({FullBox("pitm", 0, 0, {0, 1}), Box("iprp", Cat({ipco, ipma}))}));
  return Cat({ftyp, before, meta});
}

Bytes Jxl(uint32_t width, uint32_t height) {
  const QByteArray codestream = test::JxlDeclaring(width, height, 0);
  return Bytes(codestream.begin(), codestream.end());
}

// The boxed form: signature, ftyp, then the codestream in `jxlc`, or split
// over two `jxlp` boxes after `cut` bytes.
Bytes JxlBoxed(const Bytes& codestream, std::optional<size_t> cut = std::nullopt) {
  const Bytes signature{0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  const Bytes ftyp = Box("ftyp", {'j', 'x', 'l', ' ', 0, 0, 0, 0, 'j', 'x', 'l', ' '});
  if (!cut) return Cat({signature, ftyp, Box("jxlc", codestream)});
  const Bytes first(codestream.begin(), codestream.begin() + long(*cut)), rest(codestream.begin() + long(*cut), codestream.end());
  return Cat({signature, ftyp, Box("jxlp", Cat({Be32(0), first})), Box("jxlp", Cat({Be32(0x80000001), rest}))});
}

struct Expected {
  int32_t type;
  int32_t width;
  int32_t height;
  int depth;
};

struct Case {
  const char* name;
  Bytes bytes;
  Expected expected;
};

constexpr int32_t kGif = CImageInfo::kGif, kJpeg = CImageInfo::kJpeg, kPng = CImageInfo::kPng,
                  kBmp = CImageInfo::kBmp, kHeif = CImageInfo::kHeif, kAvif = CImageInfo::kAvif,
                  kJpegXl = CImageInfo::kJpegXl;
constexpr Expected kNone{0, 0, 0, 0};

std::vector<Case> Cases() {
  return {
      // PNG: depth by colour type, the low halves of width and height.
      {"png grey 16", Png(640, 480, 16, 0), {kPng, 640, 480, 16}},
      {"png rgb 8", Png(640, 480, 8, 2), {kPng, 640, 480, 24}},
      {"png palette 1", Png(32, 16, 1, 3), {kPng, 32, 16, 8}},
      {"png palette 4", Png(32, 16, 4, 3), {kPng, 32, 16, 8}},
      {"png grey alpha 8", Png(7, 9, 8, 4), {kPng, 7, 9, 16}},
      {"png rgba 16", Png(1, 2, 16, 6), {kPng, 1, 2, 64}},
      {"png 70000 wide", Png(70000, 300, 8, 2), {kPng, 4464, 300, 24}},
      {"png invalid colour type", Png(640, 480, 8, 5), kNone},
      {"png depth 255 fits", Png(5, 5, 85, 2), {kPng, 5, 5, 255}},
      {"png rgb depth overflows", Png(5, 5, 86, 2), kNone},
      {"png rgba depth overflows", Png(5, 5, 64, 6), kNone},
      {"png grey alpha depth overflows", Png(5, 5, 128, 4), kNone},
      // GIF: little-endian screen size, depth from the packed flags.
      {"gif", Gif(320, 200, 0xF0), {kGif, 320, 200, 1}},
      {"gif packed 247", Gif(320, 200, 247), {kGif, 320, 200, 8}},
      {"gif large", Gif(65535, 258, 0x03), {kGif, 65535, 258, 4}},
      // BMP: low halves of the width and height.
      {"bmp bottom-up", Bmp(640, 480, 24), {kBmp, 640, 480, 24}},
      {"bmp top-down", Bmp(640, -480, 32), {kBmp, 640, 65056, 32}},
      {"bmp wide", Bmp(70000, 2, 8), {kBmp, 4464, 2, 8}},
      // JPEG: found after junk; only frame markers give the size.
      {"jpeg baseline", Jpeg(0, Cat({Segment(0xE0, 16), Frame(0xC0, 640, 480, 3)})), {kJpeg, 640, 480, 24}},
      {"jpeg after junk", Jpeg(1000, Cat({Segment(0xE0, 16), Frame(0xC0, 640, 480, 1)})), {kJpeg, 640, 480, 8}},
      {"jpeg progressive", Jpeg(0, Frame(0xC2, 1024, 768, 3)), {kJpeg, 1024, 768, 24}},
      {"jpeg lossless huffman", Jpeg(0, Frame(0xC3, 10, 20, 4)), {kJpeg, 10, 20, 32}},
      {"jpeg arithmetic", Jpeg(0, Frame(0xCF, 10, 20, 3)), {kJpeg, 10, 20, 24}},
      {"jpeg only a table marker C4", Jpeg(0, Cat({SegmentWith(0xC4, kFrameLikeBody), Bytes(100, 0)})), kNone},
      {"jpeg table marker then frame", Jpeg(0, Cat({SegmentWith(0xC4, kFrameLikeBody), Frame(0xC1, 50, 60, 3)})),
       {kJpeg, 50, 60, 24}},
      {"jpeg markers C8 and CC skipped",
       Jpeg(0, Cat({Segment(0xC8, 4), Segment(0xCC, 4), Frame(0xC9, 7, 8, 1)})), {kJpeg, 7, 8, 8}},
      {"jpeg zero-length segments",
       Jpeg(0, Cat({Bytes{0xFF, 0xE1, 0, 0}, Bytes{0xFF, 0xE2, 0, 0}, Frame(0xC0, 33, 44, 3)})),
       {kJpeg, 33, 44, 24}},
      {"jpeg fill bytes before a marker", Jpeg(0, Cat({Bytes{0xFF, 0xFF, 0xFF}, Frame(0xC0, 9, 9, 3)})),
       {kJpeg, 9, 9, 24}},
      {"jpeg segment body holds a frame-like marker",
       Jpeg(0, Cat({SegmentWith(0xE1, Frame(0xC0, 1, 1, 3)), Frame(0xC0, 100, 200, 3)})),
       {kJpeg, 100, 200, 24}},
      {"jpeg 31 components", Jpeg(0, Frame(0xC0, 4, 4, 31)), {kJpeg, 4, 4, 248}},
      {"jpeg 32 components overflow", Jpeg(0, Frame(0xC0, 4, 4, 32)), kNone},
      {"jpeg without start of image", Cat({Bytes{0xFF, 0xD8, 0x00}, Frame(0xC0, 4, 4, 3)}), kNone},
      {"jpeg start of image, no frame", Jpeg(0, Segment(0xE0, 100)), kNone},
      {"jpeg frame at the last place", JpegFrameAt(65524), {kJpeg, 321, 123, 24}},
      {"jpeg frame one place past it", JpegFrameAt(65525), kNone},
      {"jpeg start of image just before the last frame place",
       Cat({Bytes(65522, 0), kSoi, Frame(0xC0, 6, 7, 3)}), {kJpeg, 6, 7, 24}},
      {"jpeg start of image one place later", Cat({Bytes(65523, 0), kSoi, Frame(0xC0, 6, 7, 3)}), kNone},
      // HEIF and AVIF: the primary item's ispe and pixi, through ipma.
      {"heif", Heif("heic", 4032, 3024), {kHeif, 4032, 3024, 24}},
      {"avif", Heif("avif", 70000, 5), {kAvif, 70000, 5, 24}},
      {"heif past 2^31 - 1", Heif("heic", 0x80000000u, 5), {kHeif, 0, 0, 24}},
      {"heif meta past the bytes read", Heif("heic", 640, 480, Box("free", Bytes(70000, 0))), {kHeif, 0, 0, 0}},
      {"heif with a JPEG thumbnail before its meta",
       Heif("heic", 640, 480, Box("free", Jpeg(0, Frame(0xC0, 160, 120, 3)))), {kHeif, 640, 480, 24}},
      {"heif without meta", Box("ftyp", {'h', 'e', 'i', 'c', 0, 0, 0, 0}), {kHeif, 0, 0, 0}},
      // JPEG XL: the SizeHeader of a bare or boxed codestream.
      {"jxl", Jxl(4000, 3000), {kJpegXl, 4000, 3000, 0}},
      {"jxl small form, ratio 16/9", {0xFF, 0x0A, 0x53, 0x01}, {kJpegXl, 142, 80, 0}},
      {"jxl in jxlc", JxlBoxed(Jxl(640, 20000)), {kJpegXl, 640, 20000, 0}},
      {"jxl split over jxlp", JxlBoxed(Jxl(641, 481), 3), {kJpegXl, 641, 481, 0}},
      {"jxl cut in its size header", Bytes{0xFF, 0x0A, 0x00}, {kJpegXl, 0, 0, 0}},
      // Short inputs and the first bytes only.
      {"empty", {}, kNone},
      {"two bytes BM", {'B', 'M'}, kNone},
      {"three bytes BMP", {'B', 'M', 0}, {kBmp, 0, 0, 0}},
      {"three bytes GIF", {'G', 'I', 'F'}, {kGif, 0, 0, 1}},
      {"three bytes JPEG start", {0xFF, 0xD8, 0xFF}, kNone},
      {"text", {'h', 'e', 'l', 'l', 'o'}, kNone},
  };
}

Expected Read(const Bytes& bytes) {
  CImageInfo info;
  info.ReadImageInfo(std::span<const uint8_t>(bytes));
  return {info.ImageType(), info.Width(), info.Height(), info.Depth()};
}

void ExpectEqual(const Expected& got, const Expected& want) {
  EXPECT_EQ(got.type, want.type);
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
  EXPECT_EQ(got.depth, want.depth);
}

TEST(ImageInfoTest, HeaderTable) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    ExpectEqual(Read(c.bytes), c.expected);
  }
}

TEST(ImageInfoTest, OnlyTheFirst65536BytesCount) {
  // A frame beyond the buffer is not found, however long the input.
  Bytes longJpeg = Cat({kSoi, Segment(0xE0, 65533), Frame(0xC0, 5, 5, 3)});
  ASSERT_GT(longJpeg.size(), CImageInfo::kBufferSize);
  ExpectEqual(Read(longJpeg), kNone);
  // Bytes past the buffer do not end a segment that runs off its end.
  const Bytes fit = JpegFrameAt(65524);
  ExpectEqual(Read(Cat({fit, Bytes(5000, 0xFF)})), Read(fit));
}

TEST(ImageInfoTest, EachReadStartsAfresh) {
  CImageInfo info;
  const Bytes gif = Gif(320, 200, 7);
  info.ReadImageInfo(std::span<const uint8_t>(gif));
  ASSERT_EQ(info.ImageType(), kGif);
  const Bytes text{'a', 'b', 'c', 'd'};
  info.ReadImageInfo(std::span<const uint8_t>(text));
  EXPECT_EQ(info.ImageType(), 0);
  EXPECT_EQ(info.Width(), 0);
  EXPECT_EQ(info.Height(), 0);
  EXPECT_EQ(info.Depth(), 0);
}

class ImageInfoFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }
  std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
  QTemporaryDir dir;
};

TEST_F(ImageInfoFileTest, OurPicturesReadFromTheirFiles) {
  const std::string assets = QV_SOURCE_DIR "/assets/";
  const std::vector<std::pair<std::string, Expected>> pictures = {
      {"logo_scr.jpg", {kJpeg, 960, 600, 24}},
      {"logo_previewer.jpg", {kJpeg, 150, 138, 24}},
      {"backgrounds/bricks_red.jpg", {kJpeg, 128, 128, 24}},
      {"random_lines_hint.png", {kPng, 207, 101, 24}},
  };
  for (const auto& [name, want] : pictures) {
    SCOPED_TRACE(name);
    CImageInfo info;
    ASSERT_TRUE(info.ReadImageInfo(assets + name));
    ExpectEqual({info.ImageType(), info.Width(), info.Height(), info.Depth()}, want);
  }
}

TEST_F(ImageInfoFileTest, FileReadMatchesTheSpanRead) {
  // A file longer than the buffer whose frame lies at its last readable place.
  const Bytes bytes = Cat({JpegFrameAt(65524), Bytes(9000, 0x55)});
  CImageInfo info;
  ASSERT_TRUE(info.ReadImageInfo(Write("long.jpg", bytes)));
  ExpectEqual({info.ImageType(), info.Width(), info.Height(), info.Depth()}, Read(bytes));
  EXPECT_EQ(info.ImageType(), kJpeg);
}

TEST_F(ImageInfoFileTest, FilesThatAreNotRegularAreNeverRead) {
  const std::string fifo = Path("pipe.jpg");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string device = Path("zero.jpg");
  fs::create_symlink("/dev/zero", device);
  const std::string folder = Path("folder.jpg");
  fs::create_directory(folder);
  const std::string dangling = Path("dangling.jpg");
  fs::create_symlink(Path("nowhere.jpg"), dangling);
  for (const std::string& path : {fifo, device, folder, dangling, Path("missing.jpg")}) {
    SCOPED_TRACE(path);
    CImageInfo info;
    info.ReadImageInfo(Write("a.gif", Gif(1, 1, 0)));  // a result the failed read must clear
    EXPECT_FALSE(info.ReadImageInfo(path));
    EXPECT_EQ(info.ImageType(), 0);
    EXPECT_EQ(info.Width(), 0);
    EXPECT_EQ(OpenRegularFile(path), -1);
    EXPECT_FALSE(IsImageFile(QString::fromStdString(path), false));
    EXPECT_FALSE(IsImageFile(QString::fromStdString(path), true));
  }
}

// HEIF, AVIF and JPEG XL as their encoders write them: the header gives the
// stored size, the manager's size and picture come upright through the
// show's decoder, and the texture choice still takes none of them.
TEST_F(ImageInfoFileTest, PhoneFormatsAsTheirEncodersWriteThem) {
  const QString source = QString::fromStdString(Path("source.png"));
  ASSERT_TRUE(test::GradientPicture(96, 64).save(source));
  const struct {
    const char* name;
    const char* program;
    QStringList args;
    Expected header;
    QSize upright;
  } files[] = {
      {"a.heic", "heif-enc", {"-o", "OUT", "SRC"}, {kHeif, 96, 64, 24}, QSize(96, 64)},
      {"turned.avif", "avifenc", {"-l", "--irot", "1", "SRC", "OUT"}, {kAvif, 96, 64, 24}, QSize(64, 96)},
      {"a.jxl", "cjxl", {"-d", "0", "SRC", "OUT"}, {kJpegXl, 96, 64, 0}, QSize(96, 64)},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const QString path = QString::fromStdString(Path(f.name));
    QStringList args = f.args;
    ASSERT_TRUE(test::Encode(f.program, args.replaceInStrings("SRC", source).replaceInStrings("OUT", path)));
    CImageInfo info;
    ASSERT_TRUE(info.ReadImageInfo(path.toStdString()));
    ExpectEqual({info.ImageType(), info.Width(), info.Height(), info.Depth()}, f.header);
    EXPECT_EQ(UprightPictureSize(path), f.upright);
    const std::optional<QImage> picture = ReadPictureFile(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), f.upright);
    EXPECT_FALSE(IsImageFile(path, true));
  }
}

TEST_F(ImageInfoFileTest, IsImageFileTakesGifJpegAndBmpOnly) {
  const std::vector<std::pair<std::string, bool>> files = {
      {Write("a.gif", Gif(10, 10, 7)), true},
      {Write("a.jpg", Jpeg(0, Frame(0xC0, 10, 10, 3))), true},
      {Write("a.bmp", Bmp(10, 10, 24)), true},
      {Write("a.png", Png(10, 10, 8, 2)), false},
      {Write("bad.png", Png(10, 10, 8, 1)), false},
      {Write("a.txt", {'t', 'e', 'x', 't'}), false},
      {Write("two.bmp", {'B', 'M'}), false},
      {Write("empty.jpg", {}), false},
  };
  for (const auto& [path, picture] : files) {
    SCOPED_TRACE(path);
    EXPECT_EQ(IsImageFile(QString::fromStdString(path), true), picture);
    EXPECT_EQ(IsImageFile(QString::fromStdString(path), false), picture);
  }
  // A path FileExists finds only through a wildcard is no file to read.
  EXPECT_FALSE(IsImageFile(QString::fromStdString(Path("a.gi?")), true));
}

}  // namespace
}  // namespace qv::manager
