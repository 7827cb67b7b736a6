// The line above a browser's folder tree: it shows the open folder's full
// path, and a path typed into it opens on Enter. A path that names no
// folder is reported (MsgBrowser_NoFolder) and the open folder stays; the
// open folder's own path, entered again, reads it anew.
#pragma once

#include <QString>

#include "manager/core/program_state.h"

class QLineEdit;

namespace qv::manager {

class FolderTree;

void LinkPathLine(QLineEdit* line, FolderTree* tree, ManagerContext& context);

// The folder a typed path names, as path text: "~" stands for the home,
// and a relative path lies in `current`.
QString TypedFolder(const QString& typed, const QString& current);

}  // namespace qv::manager
