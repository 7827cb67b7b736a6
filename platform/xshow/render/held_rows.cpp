// Whole-frame states of the held-rows record.
#include "platform/xshow/render/held_rows.h"

namespace qv::xshow::fx {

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
    if (isNew && width > 0) row.spans.assign({0, width});
  }
}

}  // namespace qv::xshow::fx
