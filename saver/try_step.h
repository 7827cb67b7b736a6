// Runs one step of a handler on its own: a step that throws is skipped and
// the handler goes on, so no error ever leaves a handler. The skipped step
// is logged once under qv.saver (silent unless QT_LOGGING_RULES turns it
// on), with the place that ran it and the exception's text.
#pragma once

#include <exception>
#include <functional>
#include <source_location>

#include "platform/system/log_categories.h"

namespace qv::saver {

inline void LogSkippedStep(const std::source_location& where, const char* why) {
  qCWarning(lcSaver, "skipped a step of %s (%s:%u): %s", where.function_name(), where.file_name(),
            unsigned(where.line()), why);
}

inline void TryStep(const std::function<void()>& step,
                    const std::source_location where = std::source_location::current()) {
  if (!step) return;
  try {
    step();
  } catch (const std::exception& error) {
    LogSkippedStep(where, error.what());
  } catch (...) {
    LogSkippedStep(where, "an exception that is not a std::exception");
  }
}

}  // namespace qv::saver
