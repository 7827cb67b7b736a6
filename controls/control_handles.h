// Typed handles on a window's declared controls, taken once right after
// BuildControls. A window's code then holds plain pointers that are never
// null and never of another kind than it expects: a name its table does not
// declare, or a control of another kind, is the program's own fault, and
// taking the handle throws ControlTableError naming the window, the
// control and the type wanted. Every window's test builds the window, so
// such a fault fails that test and never reaches a user as a control that
// silently does nothing (or a crash later).
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "controls/control_list.h"

namespace qv::controls {

// A window's table and its code disagree: an unknown control, a control
// of another kind, a setting its kind does not read.
class ControlTableError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ControlHandles {
 public:
  // `window` names the window in messages (its class name).
  ControlHandles(const ControlList& controls, const QObject& window);
  ControlHandles(const ControlList& controls, QString window);

  // The control Name or Name(index), of type T.
  template <class T>
  T* take(const QString& name, int index = kNoIndex) const {
    QObject* object = controls_.find(name, index);
    if (auto* control = qobject_cast<T*>(object)) return control;
    reject(name, index, T::staticMetaObject.className(), object);
  }

  // The control array Name(0) .. Name(N - 1).
  template <class T, std::size_t N>
  std::array<T*, N> takeArray(const QString& name) const {
    std::array<T*, N> array{};
    for (std::size_t i = 0; i < N; ++i) array[i] = take<T>(name, int(i));
    return array;
  }

  // Throws the fault for control Name(index): `found` (null when the table
  // has no such control) is not the `wanted` type.
  [[noreturn]] void reject(const QString& name, int index, const char* wanted, const QObject* found) const;

  const QString& window() const { return window_; }

 private:
  const ControlList& controls_;
  QString window_;
};

}  // namespace qv::controls
