// A browser's chosen files as they are handed on: the ones deleted since
// their folder was listed are named once, in one message, and left out, so
// no list gains a file that is not there.
#pragma once

#include <QString>
#include <QStringList>

#include "manager/core/program_state.h"
#include "manager/lists/file_list.h"

namespace qv::manager {

// The full paths of the chosen names that `list`'s folder still holds, in
// the order given; the message (MsgBrowser_NoExisten) names the others.
QStringList ChosenFilesStillThere(ManagerContext& context, const FileList& list, const QStringList& names);

}  // namespace qv::manager
