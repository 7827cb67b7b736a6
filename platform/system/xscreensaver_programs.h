// The programs list of xscreensaver's preferences (~/.xscreensaver) and of
// its system defaults (app-defaults/XScreenSaver), as text in, text out.
//
// The list is one resource value: programs are separated by "\n" (a
// backslash and an n), and a backslash at the end of a line carries the
// value on to the next line. xscreensaver-settings wraps long programs over
// several lines at any blank, so a program is found by its command, never
// by its line. A program reads [-] [visual:] ["Name"] command: "-" leaves it
// out of the rotation; `selected:` counts programs from 0.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv::sys::xscreensaver {

struct Program {
  std::size_t begin = 0, end = 0;  // its span in the text, the "\n" after it included
  std::string name;                // the "Name", without quotes; empty when it has none
  std::string command;             // its words with the wrapping undone and blanks collapsed
};

struct ProgramsList {
  std::size_t valueBegin = 0, valueEnd = 0;  // the value after the key, up to the line that ends it
  std::vector<Program> programs;
};

// The list that `key` ("programs:" or "*programs:") starts at the beginning
// of a line; nullopt when the text has none.
std::optional<ProgramsList> FindPrograms(const std::string& text, const std::string& key);

// The first word of a command, as /bin/sh reads it: quotes and backslashes
// taken off.
std::string CommandWord(const std::string& command);

using IsOurs = std::function<bool(const Program&)>;

// The text with `entry` (["Name"] command) in its list: a program of ours
// already there stays as it is when it runs the entry's command word (what
// follows the word, and its name, are xscreensaver-settings' to rewrite),
// or is rewritten to `entry` in its place when it runs another (an earlier
// installation's form); else the entry is appended, so no other program's
// index moves.
// A text without a list gets the `defaults` list (the raw value of the
// system's list) with the entry at its end; nullopt when there are no
// defaults to start from.
std::optional<std::string> WithProgram(const std::string& text, const std::string& entry, const IsOurs& isOurs,
                                       const std::optional<std::string>& defaults);

// The text without any program of ours, wherever it is wrapped. `selected:`
// follows the programs after ours; when it chose ours it becomes -1 (none
// chosen), which xscreensaver-settings shows as no choice.
std::string WithoutPrograms(const std::string& text, const IsOurs& isOurs);

bool HasProgram(const std::string& text, const IsOurs& isOurs);

// The raw value of "*programs:" in the system's defaults file.
std::optional<std::string> DefaultProgramsValue(const std::string& appDefaults);

// A new preferences file: the defaults' list under "programs:".
std::string PreferencesFromDefaults(const std::string& defaultsValue);

// The value of `selected:`, nullopt when absent or not a number.
std::optional<int> Selected(const std::string& text);

}  // namespace qv::sys::xscreensaver
