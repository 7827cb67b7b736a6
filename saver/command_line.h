// Reading the screen saver's command line: which of the four modes to run,
// the parent window handle of the preview and change-password modes, and the
// window a screen-saver daemon hands over when it hosts the show.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace qv::saver {

enum class SaverMode { Configure, Preview, ChangePassword, Run };

// The first two characters of the trimmed, upper-cased command line decide:
// "/C" configure, "/P" preview, "/A" change password, anything else runs.
SaverMode ModeFromCommandLine(const QString& commandLine);

// The decimal number left when the first three characters of the untrimmed
// command line are removed ("/p 1234" and "/p:1234" both give 1234). Leading
// blanks are skipped and reading stops at the first non-digit; no digits or
// zero give no handle.
std::optional<uint64_t> ParentHandle(const QString& commandLine);

// Where a hosted show draws (the xscreensaver "hack" convention).
struct HostedTarget {
  enum class Kind {
    Window,     // into `window`
    Root,       // on the root window of the display
    NoWindow,   // a window was asked for but none named: nothing to draw in
  };
  Kind kind = Kind::NoWindow;
  uint64_t window = 0;
  bool operator==(const HostedTarget&) const = default;
};

// An X window id as daemons write it: decimal, or hexadecimal after "0x"
// ("0x2a00007"). Nothing for zero, a negative number, any other text or a
// number beyond 32 bits.
std::optional<uint64_t> WindowIdFromText(const QString& text);

// Whether the show is hosted, and where, from the program's arguments and the
// XSCREENSAVER_WINDOW variable (`xscreensaverWindow`, empty when unset):
//   "-window-id N" or "--window-id N" (also "=N") names the window, and wins;
//   "-root" (or "--root") draws into XSCREENSAVER_WINDOW when it names a
//     window (the daemon's own "root", as vroot.h has it), else on the root;
//   with neither, XSCREENSAVER_WINDOW names the window, unless an argument
//     asks for one of the four modes ("/s", "/p 1234"...), which then run.
// Nothing: not hosted, the four modes decide.
std::optional<HostedTarget> HostedTargetFromArguments(const QStringList& arguments,
                                                      const QString& xscreensaverWindow);

}  // namespace qv::saver
