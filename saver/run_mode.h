// The run mode's preparation of the machine before the show window opens,
// and the instance rule that lets a second start end at once.
#pragma once

#include <QString>

#include "saver/saver_process.h"

namespace qv::saver {

enum class InstanceDecision { ResetMarkAndGo, Go, EndAtOnce };

// Another show running and the mark "1": end without touching anything.
// No other show running: the mark is stale, reset it and go on.
InstanceDecision DecideInstance(bool otherInstanceRunning, const QString& screenSaveActive);

// Steps 1 to 7 of the run mode (instance rule, screen saver off, OS family,
// password flag, mark "1", system keys, cursor). False when the show must
// not open. `otherInstanceRunning` comes from the per-user instance lock.
bool PrepareRun(SaverProcess& process, bool otherInstanceRunning);

}  // namespace qv::saver
