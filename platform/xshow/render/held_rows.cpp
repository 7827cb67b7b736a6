// Whole-frame states of the held-rows record, and the memory it describes.
#include "platform/xshow/render/held_rows.h"

namespace qv::xshow::fx {

// Only the kind is reset; the spans and level fields keep their old values, and resizing first
// leaves exactly one record per row.
void forgetAll(HeldRows& rows, int height) {
  rows.resize(size_t(height));
  for (HeldRow& row : rows) row.kind = HeldRow::Kind::Unknown;
}

void holdWhole(HeldRows& rows, int height, int width, bool isNew) {
  rows.resize(size_t(height));
  for (HeldRow& row : rows) {
    row.kind = HeldRow::Kind::Spans;
    row.spansAreTo = true;
    row.spans.clear();
    // A new picture is the single span [0, width). The old picture, or a width of 0, has no spans,
    // so every pixel is `from`.
    if (isNew && width > 0) row.spans.assign({0, width});
  }
}

void HeldFrame::drawingInto(const uint32_t* pixels, int w, int h, bool holdsLastFrame) {
  // A change of memory or size, or a caller that cannot vouch for the memory, makes every row
  // unknown at the new height.
  if (!holdsLastFrame || pixels != at || w != width || h != height) forgetAll(rows, h);
  at = pixels;
  width = w;
  height = h;
}

void HeldFrame::drop() {
  // With `at` null, a later drawingInto given any non-null pixels finds a mismatch and forgets
  // every row.
  rows.clear();
  at = nullptr;
}

}  // namespace qv::xshow::fx
