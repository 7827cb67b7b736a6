// The slide show's decisions that depend only on the theme: which effects
// play and in what order, how long a picture stays, how pictures are fitted,
// and when a picture leaves no room for the background.
#pragma once

#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace qv::saver {

// Effect 0 first, then p - 1 for every position p = 2..128 of the mask that
// holds "1", in increasing order. Position 1 is never consulted.
std::vector<QString> BuildEffectList(const QString& efectos);

// The picture interval in milliseconds: `intervalo` seconds x 1000, rounded
// half to even. Empty, non-numeric or outside 0..65535 ms: no value (the
// design interval stays). 0 means the show stays on its first picture.
std::optional<int> PictureIntervalMs(const QString& intervalo);
inline constexpr int kDesignPictureIntervalMs = 3000;

struct DisplayFlags {
  bool stretch = true;
  bool keepProportions = false;
};
DisplayFlags FlagsForMode(int despliegue);

// Whether a picture of this size covers what the background would show:
// in pan and zoom (paneo) always, as every picture covers the screen;
// otherwise mode 0 always, mode 1 when it is at least the screen's size,
// mode 2 when its ratio (single precision) equals the screen's exactly,
// others never.
bool BackgroundStepSkipped(int despliegue, bool paneo, QSize picture, QSize screen, float screenAspect);

}  // namespace qv::saver
