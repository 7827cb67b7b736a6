// Random colours of a brightness class, with the clock mixed into the
// generator as the classes ask.
#include "saver/random_color.h"

#include <QDateTime>
#include <optional>
#include <utility>

namespace qv::saver {

namespace {

struct ChannelRange {
  int base;
  int span;  // channel = base + integer part of span * r
};

std::optional<ChannelRange> rangeOf(int intensidad) {
  switch (intensidad) {
    case intensidad::kDark: return ChannelRange{0, 85};
    case intensidad::kMedium: return ChannelRange{85, 86};
    case intensidad::kLight: return ChannelRange{170, 86};
    case intensidad::kAll: return ChannelRange{0, 255};
    default: return std::nullopt;
  }
}

}  // namespace

int RandomChannel(int intensidad, double r) {
  const auto range = rangeOf(intensidad);
  return range ? range->base + int(range->span * r) : 0;
}

quint32 DateTimeSeed() {
  const quint64 ms = quint64(QDateTime::currentMSecsSinceEpoch());
  return quint32(ms ^ (ms >> 32));
}

RandomColors::RandomColors(RandomGenerator generator, SeedClock clock)
    : generator_(generator), clock_(std::move(clock)) {}

void RandomColors::reseed() {
  if (clock_) generator_.Reseed(clock_());
}

qint32 RandomColors::GetRndColor(int intensidad) {
  if (!rangeOf(intensidad)) return 0;
  const bool perChannel = intensidad == intensidad::kMedium || intensidad == intensidad::kLight;
  if (!perChannel) reseed();
  int channels[3];  // red, green, blue, drawn in that order
  for (int& c : channels) {
    if (perChannel) reseed();
    c = RandomChannel(intensidad, generator_.Next());
  }
  return channels[0] + 256 * channels[1] + 65536 * channels[2];
}

}  // namespace qv::saver
