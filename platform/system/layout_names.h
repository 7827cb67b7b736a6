// The names of the files and folders the programs keep under QUORVANE_HOME,
// defined once: the programs write them by these names, and the installer
// lays out and removes exactly these.
#pragma once

#include <array>

namespace qv::names {

// Folders, relative to QUORVANE_HOME.
inline constexpr char kRegistryFolder[] = "registry";
inline constexpr char kWindowsFolder[] = "Windows";
inline constexpr char kSystemFolder[] = "Windows/System";
inline constexpr char kMediaFolder[] = "Windows/media";
inline constexpr char kProgramFilesFolder[] = "Program Files";
inline constexpr char kInstallFolder[] = "Program Files/Quorvane";
inline constexpr char kRunFolder[] = "run";                  // the named mutexes' lock files
inline constexpr char kWallpaperCopiesFolder[] = "desktop";  // the copies the desktop shows
inline constexpr char kLauncherFolder[] = "bin";             // the daemons' command

// The programs and the media module they load, in the install folder; the
// saver and the module are in the system folder too.
inline constexpr char kSaverProgram[] = "quorvane.scr";
inline constexpr char kManagerProgram[] = "Quorvane Screen Saver.exe";
inline constexpr char kSoundPlayerProgram[] = "Tonecaster.exe";
inline constexpr char kLanguageProgram[] = "Idiomat.exe";
inline constexpr char kIdleProgram[] = "quorvane-idle";
inline constexpr char kMediaModule[] = "quorvane-media.so";
// The screen-saver daemons' command in the launcher folder: a link to the
// system folder's quorvane.scr, named without blanks.
inline constexpr char kLauncher[] = "quorvane";

// The install folder's own files.
inline constexpr char kSettingsDatabase[] = "qvsaver.mdb";
inline constexpr char kBackupDatabase[] = "qvsaver2.mdb";
inline constexpr char kLanguagesFile[] = "languages.ini";
inline constexpr char kSettingsFile[] = "settings.ini";
inline constexpr char kInstallerHintFile[] = "qvini.ini";
inline constexpr std::array<const char*, 2> kGradientFiles = {"gradient0.bmp", "gradient1.bmp"};
inline constexpr char kInstalledList[] = "installed-files.txt";  // what the installer placed
inline constexpr char kPackageStamp[] = "package-version";       // the package version that laid it out
inline constexpr char kPreviewLogo[] = "LOGO_qv_dark.jpg";       // the manager's previews show it for no picture

// The Windows folder's own files.
inline constexpr char kSystemIni[] = "system.ini";
inline constexpr char kWinIni[] = "win.ini";
inline constexpr char kWallpaperBitmap[] = "quorvane_Wallpaper.bmp";

// Directly under QUORVANE_HOME: the screen-saver switches.
inline constexpr char kSwitchesFile[] = "system-parameters";

// Beside the files above.
inline constexpr char kHiveExtension[] = ".reg";
inline constexpr char kLockSuffix[] = ".lock";        // the flock of a hive or of the switches
inline constexpr char kDamagedSuffix[] = ".bad";      // an unreadable hive kept aside (".bad", ".bad.2", ...)
inline constexpr char kTemporaryMark[] = ".tmp";      // "<name>.tmp<pid>-<n>", "<name>.tmp-<pid>" while written
inline constexpr char kJournalSuffix[] = "-journal";  // SQLite's rollback journal of a database

// The named mutexes, whose lock files lie in the run folder; the idle
// starter's name goes on with the display's name.
inline constexpr char kManagerMutex[] = "Quorvane_ScreenSaver2";
inline constexpr char kShowMutex[] = "quorvane.scr show";
inline constexpr char kIdleMutexPrefix[] = "quorvane-idle ";
inline constexpr char kMutexGuardSuffix[] = ".guard";  // serializes newcomers to a name
inline constexpr char kMutexHoldSuffix[] = ".mutex";   // held shared by every holder

// The wallpaper copies in their folder: the prefix, then a time stamp.
inline constexpr char kWallpaperCopyPrefix[] = "quorvane-wallpaper-";

}  // namespace qv::names
