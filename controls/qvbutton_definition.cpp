// Property names of a definition are kept in lower case, so any spelling
// finds them. Applying a definition to a QVButton lives here too: each
// property is read on its own, and one that does not convert is skipped.
#include "controls/qvbutton_definition.h"

#include <QImage>
#include <QPixmap>

#include "controls/qvbutton.h"

namespace qv::controls {

QVButtonDefinition::QVButtonDefinition(std::initializer_list<std::pair<QString, QVariant>> entries) {
  for (const auto& [name, value] : entries) set(name, value);
}

void QVButtonDefinition::set(const QString& name, const QVariant& value) {
  auto [it, added] = values_.try_emplace(name.toLower(), Entry{name, value});
  if (!added) it->second.value = value;
}

std::optional<QVariant> QVButtonDefinition::find(const QString& name) const {
  const auto it = values_.find(name.toLower());
  if (it == values_.end()) return std::nullopt;
  return it->second.value;
}

std::vector<QString> QVButtonDefinition::names() const {
  std::vector<QString> names;
  names.reserve(values_.size());
  for (const auto& [key, entry] : values_) names.push_back(entry.name);
  return names;
}

// The properties applyDefinition reads (read() below checks that it reads
// no other).
bool IsQVButtonProperty(const QString& name) {
  static const char* const kProperties[] = {
      "BeginColor", "EndColor", "GradDirection", "ColorPrimerLinea", "caption",     "Tipo",       "CtrlEffect",
      "CtrlEffectHover", "Value", "ForceRedraw", "Text_Color", "Text_ColorHover", "Picture", "FontName", "FontBold",
      "FontSize", "Enabled", "MousePointer", "MouseIcon", "ToolTipText"};
  for (const char* property : kProperties)
    if (name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0) return true;
  return false;
}

namespace {

std::optional<qlonglong> asNumber(const QVariant& v) {
  bool ok = false;
  const qlonglong n = v.toLongLong(&ok);
  return ok ? std::optional(n) : std::nullopt;
}

std::optional<Color> asColor(const QVariant& v) {
  // Stored colours may come as unsigned (0x80000010) or signed numbers.
  if (auto n = asNumber(v)) return static_cast<Color>(static_cast<uint32_t>(*n));
  return std::nullopt;
}

std::optional<int> asInt(const QVariant& v) {
  if (auto n = asNumber(v)) return static_cast<int>(*n);
  return std::nullopt;
}

std::optional<bool> asBool(const QVariant& v) {
  if (!v.canConvert<bool>()) return std::nullopt;
  return v.toBool();
}

std::optional<QString> asText(const QVariant& v) {
  if (!v.canConvert<QString>()) return std::nullopt;
  return v.toString();
}

std::optional<float> asFloat(const QVariant& v) {
  bool ok = false;
  const float f = v.toFloat(&ok);
  return ok ? std::optional(f) : std::nullopt;
}

// A picture given as a pixmap, an image or the path of a picture file.
std::optional<QPixmap> asPicture(const QVariant& v) {
  if (v.typeId() == QMetaType::QPixmap) return v.value<QPixmap>();
  if (v.typeId() == QMetaType::QImage) return QPixmap::fromImage(v.value<QImage>());
  if (v.typeId() == QMetaType::QString) return QPixmap(v.toString());
  return std::nullopt;
}

// Reads one property: the stored value converted, the value when absent, or
// nothing when the stored value does not convert.
template <class Convert, class T>
auto read(const QVButtonDefinition& d, const char* name, Convert convert, T absent)
    -> decltype(convert(QVariant())) {
  Q_ASSERT(IsQVButtonProperty(QLatin1String(name)));  // the builder accepts only listed names
  const std::optional<QVariant> stored = d.find(QString::fromLatin1(name));
  if (!stored) return absent;
  return convert(*stored);
}

template <class V, class Setter>
void assign(const std::optional<V>& value, Setter set) {
  if (value) set(*value);
}

}  // namespace

void QVButton::applyDefinition(const QVButtonDefinition& d) {
  creating_ = true;
  assign(read(d, "BeginColor", asColor, Color{0x688DA2}), [&](Color c) { setBeginColor(c); });
  assign(read(d, "EndColor", asColor, Color{0xDDE6EA}), [&](Color c) { setEndColor(c); });
  assign(read(d, "GradDirection", asInt, direction::kHorizontal), [&](int v) { setGradDirection(v); });
  assign(read(d, "ColorPrimerLinea", asInt, 0), [&](int v) { setColorPrimerLinea(v); });
  assign(read(d, "caption", asText, QString()), [&](const QString& v) { setCaption(v); });
  assign(read(d, "Tipo", asInt, tipo::kPushButton), [&](int v) { setTipo(v); });
  assign(read(d, "CtrlEffect", asInt, 0), [&](int v) { setCtrlEffect(v); });
  assign(read(d, "CtrlEffectHover", asInt, 1), [&](int v) { setCtrlEffectHover(v); });
  // Stored as it is: the edge the definition names stays.
  assign(read(d, "Value", asBool, false), [&](bool v) { value_ = v; });
  assign(read(d, "ForceRedraw", asBool, false), [&](bool v) { setForceRedraw(v); });
  assign(read(d, "Text_Color", asColor, systemColor(sys::kButtonShadow)), [&](Color c) { setText_Color(c); });
  assign(read(d, "Text_ColorHover", asColor, systemColor(sys::kButtonText)),
        [&](Color c) { setText_ColorHover(c); });
  assign(read(d, "Picture", asPicture, QPixmap()), [&](const QPixmap& v) { setPicture(v); });
  assign(read(d, "FontName", asText, QStringLiteral("Arial")), [&](const QString& v) { setFontName(v); });
  assign(read(d, "FontBold", asBool, FontBold()), [&](bool v) { setFontBold(v); });
  assign(read(d, "FontSize", asFloat, 8.0f), [&](float v) { setFontSize(v); });
  assign(read(d, "Enabled", asBool, true), [&](bool v) { setEnabled(v); });
  assign(read(d, "MousePointer", asInt, 1), [&](int v) { mousePointer_ = v; });
  assign(read(d, "MouseIcon", asPicture, QPixmap()), [&](const QPixmap& v) { mouseIcon_ = v; });
  assign(read(d, "ToolTipText", asText, QString()), [&](const QString& v) { setToolTipText(v); });
  applyCursor();
  finishCreating();
}

}  // namespace qv::controls
