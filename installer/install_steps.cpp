// The steps of an installation into QUORVANE_HOME.
#include "installer/install_steps.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "installer/home_removal.h"
#include "installer/layout.h"
#include "platform/database/database_files.h"
#include "platform/profile/ini_document.h"
#include "platform/profile/text_file.h"
#include "platform/registry/registry.h"
#include "platform/system/desktop_entries.h"
#include "platform/system/home.h"
#include "platform/system/layout_names.h"
#include "platform/system/package_home.h"

namespace qv::install {
namespace fs = std::filesystem;
namespace {

const char kProductKey[] = "Software\\Quorvane\\Quorvane Screen Saver";
const char kSchema[] = "schema.sql";  // the asset the settings database is made from
const char kSoundsAssets[] = "sounds";

// Where a file is put together before it is renamed into place: beside it,
// hidden. (Appended piece by piece: GCC 12 sees a false overlap in
// "." + std::string when optimising.)
fs::path TemporaryBeside(const fs::path& file) {
  std::string name = ".";
  name += file.filename().string();
  name += ".installing";
  return file.parent_path() / name;
}

// Copies through a temporary file and a rename, so a program that is running
// keeps its old file and a reader never sees half a copy. Each call keeps
// its own error, so removing the temporary file after a failure cannot
// make the failure look like success.
bool ReplaceFile(const fs::path& from, const fs::path& to) {
  std::error_code made, copied, read, permitted, renamed, removed;
  fs::create_directories(to.parent_path(), made);  // a missing folder fails the copy
  const fs::path temp = TemporaryBeside(to);
  fs::copy_file(from, temp, fs::copy_options::overwrite_existing, copied);
  const fs::perms perms = fs::status(from, read).permissions();
  if (!copied && !read) fs::permissions(temp, perms, permitted);
  if (!copied && !read && !permitted) fs::rename(temp, to, renamed);
  const bool done = !copied && !read && !permitted && !renamed;
  if (!done) fs::remove(temp, removed);  // left behind, it is only litter
  return done;
}

// Makes `link` name `target`, replacing what is there through a rename.
bool ReplaceWithLink(const fs::path& target, const fs::path& link) {
  std::error_code probed, read, made, cleared, linked, renamed, removed;
  if (fs::is_symlink(link, probed) && fs::read_symlink(link, read) == target) return true;
  fs::create_directories(link.parent_path(), made);  // a missing folder fails the link
  const fs::path temp = TemporaryBeside(link);
  fs::remove(temp, cleared);
  fs::create_symlink(target, temp, linked);
  if (!linked) fs::rename(temp, link, renamed);
  const bool done = !linked && !renamed;
  if (!done) fs::remove(temp, removed);
  return done;
}

void Fail(InstallResult& result, const std::string& what, const fs::path& path) {
  result.problems.push_back(what + ": " + path.string());
}

// Places one file at its place in QUORVANE_HOME, a copy or a link to
// `from`, and records it.
void Place(const fs::path& from, const fs::path& relative, const char* what, bool link, InstallResult& result) {
  const fs::path to = result.home / relative;
  if (link ? ReplaceWithLink(from, to) : ReplaceFile(from, to))
    result.placed.push_back(relative);
  else
    Fail(result, std::string("cannot install ") + what, result.home / relative);
}

void CopyPrograms(const InstallSources& sources, InstallResult& result) {
  for (const std::string& name : ProgramFiles()) {
    const fs::path from = sources.programs / name;
    if (!fs::exists(from)) continue;  // programs not built yet are simply not installed
    Place(from, fs::path(names::kInstallFolder) / name, "program", sources.linkPrograms, result);
  }
}

// A profile file the user already has keeps every value it holds (the
// chosen language, edited texts); keys it lacks come from the shipped one.
bool MergeProfile(const fs::path& shipped, const fs::path& installed) {
  const profile::FileBytes theirs = profile::readWholeFile(installed);
  const profile::FileBytes ours = profile::readWholeFile(shipped);
  if (theirs.status != profile::ReadStatus::Ok || ours.status != profile::ReadStatus::Ok) return false;
  profile::IniDocument merged(theirs.bytes);
  bool added = false;
  for (const auto& [section, key, value] : profile::IniDocument(ours.bytes).entries()) {
    if (merged.value(section, key)) continue;
    added = merged.setValue(section, key, value) || added;
  }
  return !added || profile::replaceFile(installed, merged.bytes());
}

// The user's files come once; after that a profile file only gains the keys
// it lacks. The rest is replaced and recorded.
void CopyAssets(const InstallSources& sources, InstallResult& result) {
  std::error_code ec;
  if (!fs::is_directory(sources.assets, ec)) Fail(result, "cannot read assets", sources.assets);
  for (const AssetPlacement& asset : AssetPlacements(sources.assets)) {
    const fs::path target = result.home / asset.destination;
    if (!IsUserDataFile(asset.destination.filename())) {
      Place(asset.source, asset.destination, "asset", false, result);
    } else if (!fs::exists(target)) {
      if (!ReplaceFile(asset.source, target)) Fail(result, "cannot install asset", asset.source);
    } else if (IsProfileFile(asset.destination.filename()) && !MergeProfile(asset.source, target)) {
      Fail(result, "cannot add new settings to", target);
    }
  }
}

// The settings database is made from the schema once; after that it is the
// user's and is never replaced.
void CreateSettingsDatabase(InstallResult& result) {
  const fs::path database = result.installFolder / names::kSettingsDatabase;
  const fs::path schema = result.installFolder / kSchema;
  if (fs::exists(database)) return;
  if (!db::createDatabaseFromSchema(QString::fromStdString(database.string()), QString::fromStdString(schema.string())))
    Fail(result, "cannot create the settings database", database);
}

void RecordInstallFolder(InstallResult& result) {
  std::string text = result.installFolder.string() + "/";
  std::vector<uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  if (!reg::setValue(reg::Root::LocalMachine, kProductKey, "Path", reg::Value{reg::Kind::String, data}))
    Fail(result, "cannot write the registry", reg::hivePath(reg::Root::LocalMachine));
}

// The screen saver module and the media module it loads, which the system
// folder receives too.
const std::vector<std::string>& SystemFolderFiles() {
  static const std::vector<std::string> names = {names::kSaverProgram, names::kMediaModule};
  return names;
}

// A link in the install folder gives its target: the system folder links
// to the package's file as well.
void InstallScreenSaverModule(bool link, InstallResult& result) {
  for (const std::string& name : SystemFolderFiles()) {
    std::error_code ec;
    const fs::path file = link ? fs::canonical(result.installFolder / name, ec) : result.installFolder / name;
    if (!ec && fs::exists(file))
      Place(file, fs::path(names::kSystemFolder) / name, "the screen saver module", link, result);
  }
}

// The screen-saver daemons' command: a link without blanks in its name to
// the system folder's quorvane.scr, which takes its home from where it lies.
void PlaceLauncher(InstallResult& result) {
  const fs::path link = result.home / names::kLauncherFolder / names::kLauncher;
  if (!ReplaceWithLink(fs::path("..") / names::kSystemFolder / names::kSaverProgram, link))
    Fail(result, "cannot make the screen-saver daemons' command", link);
}

// What this installation placed joins what earlier ones did, so an asset
// dropped since is still known as ours.
void RecordPlacedFiles(InstallResult& result) {
  std::vector<fs::path> files = ReadInstalledList(result.home).value_or(std::vector<fs::path>{});
  files.insert(files.end(), result.placed.begin(), result.placed.end());
  if (!WriteInstalledList(result.home, files))
    Fail(result, "cannot write the list of installed files", result.installFolder / names::kInstalledList);
}

}  // namespace

const std::vector<std::string>& ProgramFiles() {
  static const std::vector<std::string> names = {names::kSaverProgram,        names::kManagerProgram,
                                                 names::kSoundPlayerProgram,  names::kLanguageProgram,
                                                 names::kIdleProgram,         names::kMediaModule};
  return names;
}

bool IsUserDataFile(const fs::path& name) { return name.extension() == ".mdb" || IsProfileFile(name); }

bool IsProfileFile(const fs::path& name) { return name.extension() == ".ini"; }

bool IsAssetSource(const fs::path& name) {
  const std::string ext = name.extension().string();
  return ext == ".sh" || ext == ".py";
}

std::vector<AssetPlacement> AssetPlacements(const fs::path& assets) {
  std::vector<AssetPlacement> placements;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(assets, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || IsAssetSource(it->path().filename())) continue;
    const fs::path relative = fs::relative(it->path(), assets, ec);
    placements.push_back({it->path(), fs::path(names::kInstallFolder) / relative});
    // Our sample sounds also go where the media browser first opens.
    if (relative.parent_path() == kSoundsAssets)
      placements.push_back({it->path(), fs::path(names::kMediaFolder) / relative.filename()});
  }
  return placements;
}

namespace {

// Runs an installed program with an argument vector and waits for it;
// timeoutMs -1 waits as long as it runs. False when it could not start,
// was stopped at the timeout, crashed or ended with an error.
bool RunAndWait(const fs::path& program, const QStringList& args, int timeoutMs) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(QString::fromStdString(program.string()), args);
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

fs::path InstallFolder() { return sys::quorvaneHome() / names::kInstallFolder; }

fs::path LauncherPath() { return sys::quorvaneHome() / names::kLauncherFolder / names::kLauncher; }

bool IsFirstInstallation() { return !fs::exists(InstallFolder() / names::kLanguagesFile); }

bool RunLanguageSelector(const fs::path& installFolder) {
  return RunAndWait(installFolder / names::kLanguageProgram,
                    {QString::fromStdString((installFolder / names::kLanguagesFile).string())}, -1);
}

bool WritePackageStamp(const fs::path& installFolder) {
  return profile::replaceFile(installFolder / names::kPackageStamp, sys::packageVersion() + "\n");
}

bool RunManagerInstallStep(const fs::path& installFolder) {
  constexpr int kStepTimeoutMs = 60000;
  return RunAndWait(installFolder / names::kManagerProgram, {"/I"}, kStepTimeoutMs);
}

InstallResult Install(const InstallSources& sources) {
  InstallResult result;
  result.home = sys::quorvaneHome();
  result.installFolder = InstallFolder();
  std::error_code ec;
  for (const fs::path& folder : {result.installFolder, result.home / names::kMediaFolder,
                                 result.home / names::kSystemFolder})
    fs::create_directories(folder, ec);
  if (!fs::is_directory(result.installFolder)) {
    Fail(result, "cannot create the install folder", result.installFolder);
    return result;
  }
  CopyPrograms(sources, result);
  CopyAssets(sources, result);
  CreateSettingsDatabase(result);
  RecordInstallFolder(result);
  InstallScreenSaverModule(sources.linkPrograms, result);
  PlaceLauncher(result);
  RecordPlacedFiles(result);
  return result;
}

namespace {

namespace desktop = sys::desktop;

desktop::Places PlacesFor(const DesktopTarget& target) {
  return target.forEveryone ? desktop::SystemPlaces() : desktop::UserPlaces();
}

void Note(const desktop::Step& step, Report& report) {
  const std::string path = step.path.string();
  switch (step.outcome) {
    case desktop::Outcome::Written: report.done.push_back("wrote " + path); break;
    case desktop::Outcome::Unchanged: report.done.push_back("up to date: " + path); break;
    case desktop::Outcome::Removed: report.done.push_back("removed " + path); break;
    case desktop::Outcome::Absent: break;
    case desktop::Outcome::Failed: report.problems.push_back("cannot change " + path); break;
  }
}

// Removes the folder and each folder above it while it is empty, up to
// (not including) `top`, which holds them: the folders on the way to an
// entry of ours.
void RemoveEmptyFoldersUpTo(const fs::path& folder, const fs::path& top) {
  const auto inside = [&top](const fs::path& path) {
    return std::distance(top.begin(), top.end()) < std::distance(path.begin(), path.end()) &&
           std::mismatch(top.begin(), top.end(), path.begin()).first == top.end();
  };
  std::error_code ec;
  for (fs::path step = folder; inside(step); step = step.parent_path())
    if (!fs::is_directory(fs::symlink_status(step, ec)) || !fs::is_empty(step, ec) || !fs::remove(step, ec)) return;
}

// What the installer placed in QUORVANE_HOME: its list, or for an
// installation made before it kept one, what the assets would place.
std::vector<fs::path> InstalledFiles(const fs::path& home, const fs::path& assets) {
  if (std::optional<std::vector<fs::path>> list = ReadInstalledList(home)) return *list;
  std::vector<fs::path> files = {fs::path(names::kInstallFolder) / names::kInstalledList};
  for (const AssetPlacement& asset : AssetPlacements(assets))
    if (!IsUserDataFile(asset.destination.filename())) files.push_back(asset.destination);
  return files;
}

}  // namespace

void InstallMenuEntries(const DesktopTarget& target, Report& report) {
  const desktop::Places places = PlacesFor(target);
  Note(desktop::WriteFile(desktop::ManagerEntryPath(places), desktop::ManagerEntry(target.installFolder)), report);
  Note(desktop::WriteFile(desktop::LanguageEntryPath(places), desktop::LanguageEntry(target.installFolder)), report);
  const std::vector<fs::path> icons = desktop::IconPaths(places);
  const char* sources[] = {"icons/quorvane-48.png", "icons/quorvane-256.png"};
  for (std::size_t i = 0; i < icons.size(); ++i)
    Note(desktop::CopyFile(target.assets / sources[i], icons[i]), report);
}

void InstallHostEntries(const DesktopTarget& target, Report& report) {
  const desktop::Places places = PlacesFor(target);
  if (target.fromPackage)
    report.done.push_back("the package's screensaver entry serves mate-screensaver and xfce4-screensaver");
  else
    Note(desktop::WriteFile(desktop::ScreensaverEntryPath(places), desktop::ScreensaverEntry(target.installFolder)),
         report);
  const fs::path command = LauncherPath();
  const std::string file = desktop::XscreensaverFile().string();
  const bool earlier = desktop::XscreensaverProgramNumber(command).has_value();  // maybe an earlier form
  const desktop::Step step = desktop::AddToXscreensaver(command, desktop::XscreensaverDefaultsFile());
  const std::string number = " as program " + std::to_string(desktop::XscreensaverProgramNumber(command).value_or(0)) +
                             " (xscreensaver-command -select takes that number)";
  if (step.outcome == desktop::Outcome::Absent)
    report.done.push_back("no " + file + " and no xscreensaver on this system (" +
                          desktop::XscreensaverDefaultsFile().string() +
                          "): nothing added for xscreensaver; install it and run this again");
  else if (step.outcome == desktop::Outcome::Written && step.made)
    report.done.push_back("made " + file + " with the system's programs and Quorvane" + number);
  else if (step.outcome == desktop::Outcome::Written && earlier)
    report.done.push_back("brought Quorvane's program in " + file + " up to date" + number + "; the file before is " +
                          desktop::XscreensaverBackup().string());
  else if (step.outcome == desktop::Outcome::Written)
    report.done.push_back("added Quorvane to the end of the programs of " + file + number + "; the file before is " +
                          desktop::XscreensaverBackup().string());
  else if (step.outcome == desktop::Outcome::Unchanged)
    report.done.push_back("Quorvane is in the programs of " + file + " already" + number);
  else
    Note(step, report);
  if (command.string().find_first_of(" \t") != std::string::npos)
    report.problems.push_back("the command " + command.string() +
                              " holds a blank, which xscreensaver-settings breaks when it saves; "
                              "install with QUORVANE_HOME set to a folder whose path has none");
}

void InstallAutostartEntry(const DesktopTarget& target, Report& report) {
  Note(desktop::WriteFile(desktop::AutostartEntryPath(PlacesFor(target)),
                          desktop::AutostartEntry(target.installFolder)),
       report);
}

void Uninstall(const DesktopTarget& target, bool purge, Report& report) {
  const desktop::Places places = PlacesFor(target);
  // Each entry with the XDG folder that holds it.
  std::vector<std::pair<fs::path, fs::path>> entries = {{desktop::ManagerEntryPath(places), places.data},
                                                         {desktop::LanguageEntryPath(places), places.data},
                                                         {desktop::ScreensaverEntryPath(places), places.data},
                                                         {desktop::AutostartEntryPath(places), places.config}};
  for (const fs::path& icon : desktop::IconPaths(places)) entries.emplace_back(icon, places.data);
  for (const auto& [entry, top] : entries) {
    Note(desktop::RemoveFile(entry), report);
    RemoveEmptyFoldersUpTo(entry.parent_path(), top);
  }
  const desktop::Step xscreensaver =
      desktop::RemoveFromXscreensaver(LauncherPath(), desktop::XscreensaverDefaultsFile());
  if (xscreensaver.outcome == desktop::Outcome::Removed && !xscreensaver.made)
    report.done.push_back("took Quorvane out of the programs of " + xscreensaver.path.string());
  else if (xscreensaver.outcome == desktop::Outcome::Removed)
    report.done.push_back("removed " + xscreensaver.path.string() +
                          ": Quorvane made it, and it held nothing but the system's programs and Quorvane");
  else
    Note(xscreensaver, report);
  Note(desktop::RemoveFile(desktop::XscreensaverBackup()), report);
  const fs::path home = sys::quorvaneHome();
  RemoveFromHome(home, Layout(InstalledFiles(home, target.assets)), purge, report);
}

}  // namespace qv::install
