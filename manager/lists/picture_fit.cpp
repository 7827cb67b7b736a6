// The previewer's fitting rules. Proportions are compared by cross
// multiplication, so equal ratios are found exactly and nothing is divided
// by a zero size.
#include "manager/lists/picture_fit.h"

#include <cmath>

namespace qv::manager {
namespace {

int Rounded(double value) { return int(std::lround(value)); }

// Half of the room left over, rounded.
int Centred(int room, int used) { return Rounded((room - used) / 2.0); }

}  // namespace

QRect FitPicture(QSize box, QSize picture) {
  if (box.isEmpty() || picture.isEmpty()) return QRect(0, 0, 0, 0);
  const int bw = box.width(), bh = box.height(), pw = picture.width(), ph = picture.height();
  if (bw >= pw && bh >= ph) return QRect(Centred(bw, pw), Centred(bh, ph), pw, ph);
  // pw / ph against bw / bh, without dividing.
  const int64_t pictureSide = int64_t(pw) * bh, boxSide = int64_t(bw) * ph;
  if (pictureSide == boxSide) return QRect(0, 0, bw, bh);
  if (pictureSide > boxSide) {
    const int height = Rounded(double(bw) * ph / pw);
    return QRect(0, Centred(bh, height), bw, height);
  }
  const int width = Rounded(double(bh) * pw / ph);
  return QRect(Centred(bw, width), 0, width, bh);
}

QString SizeText(QSize natural, int32_t estilo) {
  switch (estilo) {
    case 0: return QString::number(natural.width());
    case 1: return QString::number(natural.height());
    default: return QStringLiteral("%1 x %2").arg(natural.width()).arg(natural.height());
  }
}

}  // namespace qv::manager
