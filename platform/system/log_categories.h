// The programs' logging categories. Every one is silent by default and speaks
// when QT_LOGGING_RULES turns it on, e.g. QT_LOGGING_RULES="qv.*=true" or
// "qv.saver.warning=true". A step that fails and is skipped says so here,
// once, with where it was and why; the program goes on as it always does.
//
//   qv.saver     the show's steps (TryStep)
//   qv.media     the media player control's commands
//   qv.manager   the configuration manager's steps
//   qv.platform  the stand-ins: registry writes, pictures that cannot be read
#pragma once

#include <QLoggingCategory>

namespace qv {

// Warnings and debug output stay off until a rule turns them on; only
// critical messages pass by default.
#define QV_LOG_CATEGORY(function, name)                                   \
  inline const QLoggingCategory& function() {                             \
    static const QLoggingCategory category(name, QtCriticalMsg);          \
    return category;                                                      \
  }

QV_LOG_CATEGORY(lcSaver, "qv.saver")
QV_LOG_CATEGORY(lcMedia, "qv.media")
QV_LOG_CATEGORY(lcManager, "qv.manager")
QV_LOG_CATEGORY(lcPlatform, "qv.platform")

#undef QV_LOG_CATEGORY

}  // namespace qv
