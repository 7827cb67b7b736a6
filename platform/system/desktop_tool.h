// Running one of the desktop's settings tools (gsettings, xfconf-query,
// qdbus, pcmanfm, ...): an argument vector, never a shell, and a time limit.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace qv::sys {

struct ToolRun {
  bool ok = false;
  QString output;     // what the tool wrote to its standard output
  std::string error;  // when !ok: the tool's name and why, short
};

// True when `program` is found in PATH.
bool toolInstalled(const QString& program);

// Runs `program`, looked up in PATH, with `arguments` and waits for it to
// end, at most QV_DESKTOP_TOOL_TIMEOUT_MS milliseconds (10 s unless set); a
// tool still running then is killed. Fails when the tool is missing, cannot
// start, does not end in time, crashes or exits with a non-zero status.
ToolRun runDesktopTool(const QString& program, const QStringList& arguments);

}  // namespace qv::sys
