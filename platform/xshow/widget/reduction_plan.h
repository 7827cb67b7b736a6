// How much of a picture is decoded for the way it is shown: a picture no
// larger than the control is kept whole; a larger one is scaled down to
// what its fit shows (stretched, as large as fits or as small as covers the
// control with its proportions kept), or, shown at its own size, only its
// visible centre is kept. Every
// decoder plans its reduction here.
#pragma once

#include <QRect>
#include <QSize>

#include "platform/xshow/render/renderer.h"

namespace qv::xshow {

// How much of a picture is decoded; both empty: all of it.
struct Reduction {
  QSize scaled;  // decode scaled to this size
  QRect clip;    // decode only this part
  bool none() const { return scaled.isEmpty() && clip.isEmpty(); }
};

// The reduction of a picture of size `own` shown in a control of size
// `target` with `fit`; none when either size is empty.
Reduction PlanReduction(QSize own, QSize target, Fit fit);

}  // namespace qv::xshow
