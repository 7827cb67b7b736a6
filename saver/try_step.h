// Runs one step of a handler on its own: a step that throws is skipped and
// the handler goes on, so no error ever leaves a handler.
#pragma once

#include <functional>

namespace qv::saver {

inline void TryStep(const std::function<void()>& step) {
  if (!step) return;
  try {
    step();
  } catch (...) {
  }
}

}  // namespace qv::saver
