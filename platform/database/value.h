// One typed column value as the settings database stores it: null, integer,
// real or text. Booleans are stored as -1 (true) and 0 (false) and read as
// true when non-zero. Conversions answer std::nullopt when the value cannot
// be read as the type asked for, so a caller keeps its own default.
#pragma once

#include <QString>
#include <optional>
#include <variant>

namespace qv::db {

class Value {
 public:
  Value() = default;  // null
  Value(qint64 v) : v_(v) {}
  Value(int v) : v_(qint64(v)) {}
  Value(double v) : v_(v) {}
  Value(const QString& v) : v_(v) {}
  Value(const char* v) : v_(QString::fromUtf8(v)) {}
  Value(bool) = delete;  // use boolean(): the stored form is -1/0

  static Value boolean(bool b) { return Value(qint64(b ? -1 : 0)); }

  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool isInt() const { return std::holds_alternative<qint64>(v_); }
  bool isReal() const { return std::holds_alternative<double>(v_); }
  bool isText() const { return std::holds_alternative<QString>(v_); }

  // Numbers from text are read after trimming; a real read as an integer is
  // rounded half to even.
  std::optional<qint64> toInt() const;
  std::optional<double> toReal() const;
  // Null has no text; numbers give their decimal form.
  std::optional<QString> toText() const;
  std::optional<bool> toBool() const;

  bool operator==(const Value&) const = default;

 private:
  std::variant<std::monostate, qint64, double, QString> v_;
};

}  // namespace qv::db
