// Reading the desktops' idle delays.
#include "idle/desktop_delay.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>

namespace qv::idle {
namespace {

// Results, empty ones included, are kept this long.
constexpr auto kReadAgainAfter = std::chrono::minutes(1);
constexpr int kGsettingsTimeoutMs = 2000;

bool DesktopIs(const char* name) {
  const QString desktops = QProcessEnvironment::systemEnvironment().value("XDG_CURRENT_DESKTOP");
  // The variable may list several names separated by colons, e.g. "ubuntu:GNOME" matches GNOME.
  return desktops.split(':').contains(name, Qt::CaseInsensitive);
}

// Zero or negative counts as no delay.
std::optional<int> Positive(int seconds) { return seconds > 0 ? std::optional<int>(seconds) : std::nullopt; }

// "uint32 300", as gsettings prints it.
std::optional<int> GnomeIdleDelay() {
  QProcess gsettings;
  gsettings.start("gsettings", {"get", "org.gnome.desktop.session", "idle-delay"});
  // A missing gsettings, a hang past 2 s or a failing exit all give empty.
  if (!gsettings.waitForFinished(kGsettingsTimeoutMs) || gsettings.exitStatus() != QProcess::NormalExit ||
      gsettings.exitCode() != 0)
    return std::nullopt;
  bool number = false;
  // "uint32 300" splits into its last word "300", giving 300; a bare "300" works too.
  const int seconds = QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed().split(' ').last().toInt(&number);
  return number ? Positive(seconds) : std::nullopt;
}

std::optional<int> PlasmaLockDelay() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QSettings locker(QDir(config).filePath("kscreenlockerrc"), QSettings::IniFormat);
  locker.beginGroup("Daemon");
  // With no Autolock key, locking counts as on.
  if (!locker.value("Autolock", true).toBool()) return std::nullopt;
  bool number = false;
  const int minutes = locker.value("Timeout", 5).toInt(&number);  // Plasma's own default
  // Example: Timeout 5 gives 300 seconds.
  return number ? Positive(minutes * 60) : std::nullopt;
}

}  // namespace

std::optional<int> DesktopDelay::seconds() {
  const auto now = std::chrono::steady_clock::now();
  if (readAt_ && now - *readAt_ < kReadAgainAfter) return seconds_;
  // The time is stored before reading, so a failed read is not tried again for a minute.
  readAt_ = now;
  // GNOME is tested first, so a list naming both desktops uses GNOME's delay.
  seconds_ = DesktopIs("GNOME") ? GnomeIdleDelay() : DesktopIs("KDE") ? PlasmaLockDelay() : std::nullopt;
  return seconds_;
}

}  // namespace qv::idle
