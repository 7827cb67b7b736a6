// Desktop tools run through QProcess with their output collected; the
// error names the tool and carries the first words it wrote about it.
#include "platform/system/desktop_tool.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtGlobal>

namespace qv::sys {
namespace {

constexpr int kDefaultTimeoutMs = 10000;
constexpr int kKillWaitMs = 2000;
constexpr qsizetype kMessageLength = 200;

int timeoutMs() {
  bool set = false;
  const int ms = qEnvironmentVariableIntValue("QV_DESKTOP_TOOL_TIMEOUT_MS", &set);
  return set && ms > 0 ? ms : kDefaultTimeoutMs;
}

std::string failure(const QString& program, const QString& why) {
  return (program + ": " + why).toStdString();
}

// The tool's own words on one line, cut short.
QString shortMessage(const QByteArray& text) {
  const QString line = QString::fromLocal8Bit(text).simplified();
  return line.size() > kMessageLength ? line.left(kMessageLength) + "..." : line;
}

// Why a tool that ended did not succeed: its error output, else its
// standard output, else its exit status.
QString exitProblem(QProcess& process) {
  if (process.exitStatus() == QProcess::CrashExit) return "crashed";
  QString message = shortMessage(process.readAllStandardError());
  if (message.isEmpty()) message = shortMessage(process.readAllStandardOutput());
  return message.isEmpty() ? QString("exited with status %1").arg(process.exitCode()) : message;
}

}  // namespace

bool toolInstalled(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

ToolRun runDesktopTool(const QString& program, const QStringList& arguments) {
  ToolRun run;
  const QString executable = QStandardPaths::findExecutable(program);
  if (executable.isEmpty()) {
    run.error = failure(program, "not installed");
    return run;
  }
  QProcess process;
  process.start(executable, arguments);
  if (!process.waitForStarted(timeoutMs())) {
    run.error = failure(program, "could not be started: " + process.errorString());
    return run;
  }
  process.closeWriteChannel();
  if (!process.waitForFinished(timeoutMs())) {
    process.kill();
    process.waitForFinished(kKillWaitMs);
    run.error = failure(program, "did not answer in time and was stopped");
    return run;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    run.error = failure(program, exitProblem(process));
    return run;
  }
  run.ok = true;
  run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
  return run;
}

}  // namespace qv::sys
