// The screen saver's entry: start-up, then exactly one of the four modes
// chosen by the command line.
#pragma once

#include <QString>

namespace qv::saver {

// Runs the mode the command line asks for; returns the process exit code.
int Main(const QString& commandLine);

}  // namespace qv::saver
