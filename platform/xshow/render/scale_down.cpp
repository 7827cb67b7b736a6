// Halving along x inside each row as it comes, halving along y by pairs of
// rows (one stage per halving), then the area scaler. Two pixels are
// averaged a byte lane at a time inside 32-bit words; along x halves round
// up and along y down, so the two roundings even out instead of adding up.
// Where a side is odd its last three pixels (or rows) make its last one,
// so every other one stays in place and nothing is left out.
#include "platform/xshow/render/scale_down.h"

#include <algorithm>
#include <vector>

#include "platform/xshow/render/area_scale.h"

namespace qv::xshow {
namespace {

// (a + b + 1) / 2 in each byte.
inline uint32_t averageUp(uint32_t a, uint32_t b) { return (a | b) - (((a ^ b) >> 1) & 0x7F7F7F7Fu); }

// (a + b) / 2 in each byte.
inline uint32_t averageDown(uint32_t a, uint32_t b) { return (a & b) + (((a ^ b) >> 1) & 0x7F7F7F7Fu); }

// (a + b + c) / 3 in each byte, rounded.
inline uint32_t averageOfThree(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF);
    out |= ((sum + 1) / 3) << shift;
  }
  return out;
}

// How many times `length` can be halved and stay at least `target`.
int halvings(int length, int target) {
  int count = 0;
  for (; length / 2 >= target; length /= 2) ++count;
  return count;
}

// Halves the first `width` pixels of `row` along x in place; answers the new width.
int halveRow(uint32_t* row, int width) {
  const int pairs = width / 2;
  const uint32_t lastThree = width % 2 ? averageOfThree(row[width - 3], row[width - 2], row[width - 1]) : 0;
  for (int i = 0; i < pairs; ++i) row[i] = averageUp(row[2 * i], row[2 * i + 1]);
  if (width % 2) row[pairs - 1] = lastThree;
  return pairs;
}

// One halving of the height: every two rows in give one row out, the last
// three of an odd count one row.
struct RowPairs {
  int rows = 0;  // rows coming in
  int seen = 0;
  std::vector<uint32_t> first;   // the first row of the pair under way
  std::vector<uint32_t> second;  // of an odd count, the last but one row
};

}  // namespace

struct DownScaler::Stages {
  Stages(int width, int height, Image& out)
      : width(width), height(height), xHalvings(halvings(width, out.width)), row(size_t(width)),
        pairs(size_t(halvings(height, out.height))),
        area(width >> xHalvings, height >> pairs.size(), out) {
    for (size_t k = 0; k < pairs.size(); ++k) {
      pairs[k].rows = height >> k;
      pairs[k].first.resize(size_t(width >> xHalvings));
      if (pairs[k].rows % 2) pairs[k].second.resize(pairs[k].first.size());
    }
  }

  // A row of the halved width into vertical stage k (past the last: the area scaler).
  void pass(size_t k, const uint32_t* line) {
    if (k == pairs.size()) return area.addRow(line);
    RowPairs& p = pairs[k];
    const int index = p.seen++;
    uint32_t* first = p.first.data();
    const size_t n = p.first.size();
    if (index % 2 == 0 && index == p.rows - 1) {  // the third of the last three
      for (size_t i = 0; i < n; ++i) first[i] = averageOfThree(first[i], p.second[i], line[i]);
      return pass(k + 1, first);
    }
    if (index % 2 == 0) return void(std::copy_n(line, n, first));
    if (index == p.rows - 2 && p.rows % 2) return void(std::copy_n(line, n, p.second.begin()));
    for (size_t i = 0; i < n; ++i) first[i] = averageDown(first[i], line[i]);
    pass(k + 1, first);
  }

  int width, height, xHalvings;
  int rowsIn = 0;
  std::vector<uint32_t> row;  // the source row being halved along x
  std::vector<RowPairs> pairs;
  AreaScaler area;
};

DownScaler::DownScaler(int width, int height, Image& out)
    : stages_(std::make_unique<Stages>(width, height, out)) {}

DownScaler::~DownScaler() = default;

void DownScaler::addRow(const uint32_t* row) {
  Stages& s = *stages_;
  if (s.rowsIn == s.height) return;
  ++s.rowsIn;
  std::copy_n(row, s.width, s.row.begin());
  int width = s.width;
  for (int i = 0; i < s.xHalvings; ++i) width = halveRow(s.row.data(), width);
  s.pass(0, s.row.data());
}

}  // namespace qv::xshow
