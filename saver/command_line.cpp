// Mode and parent window handle from the screen saver's command line.
#include "saver/command_line.h"

namespace qv::saver {

SaverMode ModeFromCommandLine(const QString& commandLine) {
  const QString head = commandLine.trimmed().toUpper().left(2);
  if (head == QLatin1String("/C")) return SaverMode::Configure;
  if (head == QLatin1String("/P")) return SaverMode::Preview;
  if (head == QLatin1String("/A")) return SaverMode::ChangePassword;
  return SaverMode::Run;
}

std::optional<uint64_t> ParentHandle(const QString& commandLine) {
  const QString rest = commandLine.mid(3).trimmed();
  qsizetype digits = 0;
  while (digits < rest.size() && rest[digits].isDigit() && rest[digits].unicode() < 128) ++digits;
  bool ok = false;
  const uint64_t handle = rest.left(digits).toULongLong(&ok);
  if (!ok || handle == 0) return std::nullopt;
  return handle;
}

}  // namespace qv::saver
