// Conversions between the stored column types.
#include "platform/database/value.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace qv::db {

namespace {

// double(max) rounds up to exactly 2^63, so the >= test excludes it, while min (-2^63) is exact
// and allowed. NaN and infinities give nullopt. For example, 2.5 rounds to 2 and 3.5 to 4.
std::optional<qint64> roundToInt(double d) {
  if (!std::isfinite(d) || d < double(std::numeric_limits<qint64>::min()) ||
      d >= double(std::numeric_limits<qint64>::max()))
    return std::nullopt;
  return qint64(std::nearbyint(d));  // default rounding: half to even
}

}  // namespace

// Text is tried as an integer first, so large integers keep values a double could not hold
// exactly. Then it is tried as a real, so " 1.5 " gives 2. Null and unparsable text such as "abc"
// give nullopt.
std::optional<qint64> Value::toInt() const {
  if (auto i = std::get_if<qint64>(&v_)) return *i;
  if (auto d = std::get_if<double>(&v_)) return roundToInt(*d);
  if (auto s = std::get_if<QString>(&v_)) {
    const QString t = s->trimmed();
    bool ok = false;
    const qint64 i = t.toLongLong(&ok);
    if (ok) return i;
    const double d = t.toDouble(&ok);
    if (ok) return roundToInt(d);
  }
  return std::nullopt;
}

std::optional<double> Value::toReal() const {
  if (auto i = std::get_if<qint64>(&v_)) return double(*i);
  if (auto d = std::get_if<double>(&v_)) return *d;
  if (auto s = std::get_if<QString>(&v_)) {
    bool ok = false;
    const double d = s->trimmed().toDouble(&ok);
    if (ok) return d;
  }
  return std::nullopt;
}

// FloatingPointShortest gives the shortest form that reads back to the same double; for example,
// 0.1 becomes "0.1", not "0.10000000000000001".
std::optional<QString> Value::toText() const {
  if (auto s = std::get_if<QString>(&v_)) return *s;
  if (auto i = std::get_if<qint64>(&v_)) return QString::number(*i);
  if (auto d = std::get_if<double>(&v_)) return QString::number(*d, 'g', QLocale::FloatingPointShortest);
  return std::nullopt;
}

// The stored -1 and any other non-zero number read as true. Text goes through toReal, so "0" is
// false and "yes" is nullopt.
std::optional<bool> Value::toBool() const {
  if (auto d = toReal()) return *d != 0;
  return std::nullopt;
}

}  // namespace qv::db
