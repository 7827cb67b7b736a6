// The slide show's decisions that depend only on the theme.
#include "saver/show_rules.h"

#include <cmath>

namespace qv::saver {

std::vector<QString> BuildEffectList(const QString& efectos) {
  std::vector<QString> list{QStringLiteral("0")};
  // Each character's zero-based index is its effect number: a mask beginning "0110" adds "1" and
  // "2", so the list starts {"0", "1", "2"}; a mask shorter than 128 stops at its end.
  for (int p = 2; p <= 128 && p <= efectos.size(); ++p)
    if (efectos[p - 1] == QLatin1Char('1')) list.push_back(QString::number(p - 1));
  return list;
}

std::optional<int> PictureIntervalMs(const QString& intervalo) {
  bool ok = false;
  const double seconds = intervalo.trimmed().toDouble(&ok);
  // A NaN would fail both range comparisons below and slip through, so non-finite values are
  // rejected first. "2.5" gives 2500.
  if (!ok || !std::isfinite(seconds)) return std::nullopt;
  const double ms = std::nearbyint(seconds * 1000.0);
  if (ms < 0 || ms > 65535) return std::nullopt;
  return int(ms);
}

// Mode 1 neither stretches nor keeps proportions; mode 2 does both; every other mode stretches
// only.
DisplayFlags FlagsForMode(int despliegue) {
  switch (despliegue) {
    case 1: return {false, false};
    case 2: return {true, true};
    default: return {true, false};
  }
}

bool BackgroundStepSkipped(int despliegue, bool paneo, QSize picture, QSize screen, float screenAspect) {
  if (paneo) return true;
  switch (despliegue) {
    case 0: return true;
    // Both sides must reach the screen's: 1920x1000 on 1920x1080 does not skip.
    case 1: return picture.width() >= screen.width() && picture.height() >= screen.height();
    case 2:
      // A picture without height has no ratio: the background step runs.
      return picture.height() > 0 && float(picture.width()) / float(picture.height()) == screenAspect;
    default: return false;
  }
}

}  // namespace qv::saver
