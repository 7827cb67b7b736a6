// The screen saver's entry: start-up, then a show hosted by a screen-saver
// daemon or exactly one of the four modes chosen by the command line.
#pragma once

#include <QString>
#include <QStringList>

namespace qv::saver {

// Runs the mode the command line asks for; returns the process exit code.
int Main(const QString& commandLine);

// The program's arguments: a hosted show when they or XSCREENSAVER_WINDOW
// name a host window (see HostedTargetFromArguments), else the four modes
// over the arguments joined into one command line.
int Main(const QStringList& arguments);

}  // namespace qv::saver
