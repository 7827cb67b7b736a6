// A window definition's entry for one gradient control: its stored
// properties by name, matched without regard to case.
#pragma once

#include <QString>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

namespace qv::controls {

class QVButtonDefinition {
 public:
  QVButtonDefinition() = default;
  QVButtonDefinition(std::initializer_list<std::pair<QString, QVariant>> entries);

  void set(const QString& name, const QVariant& value);
  // The stored value, or nothing when the definition does not mention it.
  std::optional<QVariant> find(const QString& name) const;
  // The names stored, as first spelt.
  std::vector<QString> names() const;

 private:
  struct Entry {
    QString name;
    QVariant value;
  };
  std::map<QString, Entry> values_;  // keyed by the lower-case name
};

// Whether QVButton::applyDefinition reads a property of this name.
bool IsQVButtonProperty(const QString& name);

}  // namespace qv::controls
