// Mode and parent window handle from the screen saver's command line, and the
// host window of a show run by a screen-saver daemon.
#include "saver/command_line.h"

#include <cctype>

namespace qv::saver {

// For example, " /c:99" trims and upper-cases to "/C:99", and its first two characters "/C" select
// Configure. An empty line, or "/S", runs the show.
SaverMode ModeFromCommandLine(const QString& commandLine) {
  const QString head = commandLine.trimmed().toUpper().left(2);
  if (head == QLatin1String("/C")) return SaverMode::Configure;
  if (head == QLatin1String("/P")) return SaverMode::Preview;
  if (head == QLatin1String("/A")) return SaverMode::ChangePassword;
  return SaverMode::Run;
}

std::optional<uint64_t> ParentHandle(const QString& commandLine) {
  // The mode prefix is taken as exactly three characters, a switch and one separator, whether that
  // separator is a blank or a colon.
  const QString rest = commandLine.mid(3).trimmed();
  qsizetype digits = 0;
  while (digits < rest.size() && rest[digits].isDigit() && rest[digits].unicode() < 128) ++digits;
  bool ok = false;
  const uint64_t handle = rest.left(digits).toULongLong(&ok);
  // With no digits the text is empty and ok comes back false, and a number that overflows 64 bits
  // also fails here.
  if (!ok || handle == 0) return std::nullopt;
  return handle;
}

std::optional<uint64_t> WindowIdFromText(const QString& text) {
  const QString trimmed = text.trimmed();
  // The prefix match ignores case, so "0X2A" is read as hexadecimal too.
  const bool hex = trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
  const QString digits = hex ? trimmed.mid(2) : trimmed;
  // toULongLong alone would take a sign or blanks; only digits are ids.
  if (digits.isEmpty()) return std::nullopt;
  for (const QChar c : digits)
    if (c.unicode() >= 128 || !(hex ? isxdigit(c.unicode()) : isdigit(c.unicode()))) return std::nullopt;
  bool ok = false;
  const uint64_t id = digits.toULongLong(&ok, hex ? 16 : 10);
  // An id too large for 32 bits gives nothing: "0x100000000" parses to 4294967296, which is above
  // UINT32_MAX.
  if (!ok || id == 0 || id > UINT32_MAX) return std::nullopt;
  return id;
}

std::optional<HostedTarget> HostedTargetFromArguments(const QStringList& arguments,
                                                      const QString& xscreensaverWindow) {
  using Kind = HostedTarget::Kind;
  std::optional<HostedTarget> named;
  bool root = false, modeAsked = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("-root") || argument == QLatin1String("--root")) {
      root = true;
    } else if (argument == QLatin1String("-window-id") || argument == QLatin1String("--window-id")) {
      // When "--window-id" is the last argument, its value is empty, and the result is a NoWindow
      // target.
      const QString value = i + 1 < arguments.size() ? arguments[++i] : QString();
      const std::optional<uint64_t> id = WindowIdFromText(value);
      // An unreadable id still sets `named`, to NoWindow, so it overrides XSCREENSAVER_WINDOW.
      // When the option appears more than once, the last one counts.
      named = id ? HostedTarget{Kind::Window, *id} : HostedTarget{};
    } else if (argument.startsWith(QLatin1String("-window-id=")) ||
               argument.startsWith(QLatin1String("--window-id="))) {
      // The value is the text after the first '='; "--window-id=0x2a" gives "0x2a".
      const std::optional<uint64_t> id = WindowIdFromText(argument.section(QLatin1Char('='), 1));
      named = id ? HostedTarget{Kind::Window, *id} : HostedTarget{};
    } else if (argument.startsWith(QLatin1Char('/'))) {
      modeAsked = true;
    }
  }
  // A named target wins even when it is NoWindow, so the caller then has nothing to draw in.
  if (named) return named;
  const uint64_t daemonWindow = WindowIdFromText(xscreensaverWindow).value_or(0);  // no window is 0
  if (root) return daemonWindow ? HostedTarget{Kind::Window, daemonWindow} : HostedTarget{Kind::Root, 0};
  // If the variable is set but unreadable, the result is NoWindow. If "/s" is present alongside
  // the variable, the result is nothing, and the modes decide.
  if (!modeAsked && !xscreensaverWindow.isEmpty())
    return daemonWindow ? HostedTarget{Kind::Window, daemonWindow} : HostedTarget{};
  return std::nullopt;
}

}  // namespace qv::saver
