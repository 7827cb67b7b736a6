// The steps of an installation into QUORVANE_HOME.
#include "installer/install_steps.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/database/database_files.h"
#include "platform/profile/ini_document.h"
#include "platform/profile/text_file.h"
#include "platform/registry/registry.h"
#include "platform/system/desktop_entries.h"
#include "platform/system/folders.h"
#include "platform/system/home.h"

namespace qv::install {
namespace fs = std::filesystem;
namespace {

const char kProductKey[] = "Software\\Quorvane\\Quorvane Screen Saver";

// Copies through a temporary file and a rename, so a program that is running
// keeps its old file and a reader never sees half a copy.
bool ReplaceFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const fs::path temp = to.parent_path() / ("." + to.filename().string() + ".installing");
  fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::permissions(temp, fs::status(from).permissions(), ec);
  if (!ec) fs::rename(temp, to, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

void Fail(InstallResult& result, const std::string& what, const fs::path& path) {
  result.problems.push_back(what + ": " + path.string());
}

void CopyPrograms(const InstallSources& sources, InstallResult& result) {
  for (const std::string& name : ProgramFiles()) {
    const fs::path from = sources.programs / name;
    if (!fs::exists(from)) continue;  // programs not built yet are simply not installed
    if (!ReplaceFile(from, result.installFolder / name)) Fail(result, "cannot install program", from);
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

void CopyAssets(const InstallSources& sources, InstallResult& result) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(sources.assets, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path relative = fs::relative(it->path(), sources.assets, ec);
    const fs::path target = result.installFolder / relative;
    if (it->is_directory()) {
      fs::create_directories(target, ec);
      continue;
    }
    if (IsAssetSource(relative.filename())) continue;
    if (IsUserDataFile(relative.filename()) && fs::exists(target)) {
      if (IsProfileFile(relative.filename()) && !MergeProfile(it->path(), target))
        Fail(result, "cannot add new settings to", target);
      continue;
    }
    if (!ReplaceFile(it->path(), target)) Fail(result, "cannot install asset", it->path());
  }
  if (ec) Fail(result, "cannot read assets", sources.assets);
}

// The settings database is made from the schema once; after that it is the
// user's and is never replaced.
void CreateSettingsDatabase(InstallResult& result) {
  const fs::path database = result.installFolder / "qvsaver.mdb";
  const fs::path schema = result.installFolder / "schema.sql";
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

// Our sample sounds also go where the media browser first opens: the
// machine's media folder.
void InstallSampleSounds(const InstallSources& sources, InstallResult& result) {
  std::error_code ec;
  const fs::path media = sys::windowsFolder() / "media";
  for (auto it = fs::directory_iterator(sources.assets / "sounds", ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || IsAssetSource(it->path().filename())) continue;
    if (!ReplaceFile(it->path(), media / it->path().filename())) Fail(result, "cannot install a sample sound", it->path());
  }
}

// The screen saver module and the media module it loads, which the system
// folder receives too.
const std::vector<std::string>& SystemFolderFiles() {
  static const std::vector<std::string> names = {"quorvane.scr", "quorvane-media.so"};
  return names;
}

void InstallScreenSaverModule(InstallResult& result) {
  for (const std::string& name : SystemFolderFiles()) {
    const fs::path file = result.installFolder / name;
    if (fs::exists(file) && !ReplaceFile(file, sys::systemFolder() / name))
      Fail(result, "cannot install the screen saver module", sys::systemFolder() / name);
  }
}

}  // namespace

const std::vector<std::string>& ProgramFiles() {
  static const std::vector<std::string> names = {"quorvane.scr", "Quorvane Screen Saver.exe", "Tonecaster.exe",
                                                 "Idiomat.exe", "quorvane-idle", "quorvane-media.so"};
  return names;
}

bool IsUserDataFile(const fs::path& name) { return name.extension() == ".mdb" || IsProfileFile(name); }

bool IsProfileFile(const fs::path& name) { return name.extension() == ".ini"; }

bool IsAssetSource(const fs::path& name) {
  const std::string ext = name.extension().string();
  return ext == ".sh" || ext == ".py";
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

bool IsFirstInstallation() { return !fs::exists(sys::programFilesFolder() / "Quorvane" / "languages.ini"); }

bool RunLanguageSelector(const fs::path& installFolder) {
  return RunAndWait(installFolder / "Idiomat.exe", {QString::fromStdString((installFolder / "languages.ini").string())},
                    -1);
}

bool RunManagerInstallStep(const fs::path& installFolder) {
  constexpr int kStepTimeoutMs = 60000;
  return RunAndWait(installFolder / "Quorvane Screen Saver.exe", {"/I"}, kStepTimeoutMs);
}

InstallResult Install(const InstallSources& sources) {
  InstallResult result;
  result.installFolder = sys::programFilesFolder() / "Quorvane";
  std::error_code ec;
  fs::create_directories(result.installFolder, ec);
  fs::create_directories(sys::windowsFolder() / "media", ec);
  fs::create_directories(sys::systemFolder(), ec);
  if (!fs::is_directory(result.installFolder)) {
    Fail(result, "cannot create the install folder", result.installFolder);
    return result;
  }
  CopyPrograms(sources, result);
  CopyAssets(sources, result);
  CreateSettingsDatabase(result);
  RecordInstallFolder(result);
  InstallSampleSounds(sources, result);
  InstallScreenSaverModule(result);
  return result;
}

namespace {

namespace desktop = sys::desktop;

desktop::Places PlacesFor(const DesktopTarget& target) {
  return target.forEveryone ? desktop::SystemPlaces() : desktop::UserPlaces();
}

void Report(const desktop::Step& step, DesktopReport& report) {
  const std::string path = step.path.string();
  switch (step.outcome) {
    case desktop::Outcome::Written: report.done.push_back("wrote " + path); break;
    case desktop::Outcome::Unchanged: report.done.push_back("up to date: " + path); break;
    case desktop::Outcome::Removed: report.done.push_back("removed " + path); break;
    case desktop::Outcome::Absent: break;
    case desktop::Outcome::Failed: report.problems.push_back("cannot change " + path); break;
  }
}

// Removes the folder and the empty folders inside it, never one that holds a file.
void RemoveEmptyFolders(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_directory(ec)) RemoveEmptyFolders(it->path());
  if (fs::is_empty(folder, ec)) fs::remove(folder, ec);
}

// The files an installation placed from the assets (not the user's own),
// found by walking the assets it came from.
int RemoveShippedAssets(const fs::path& assets, const fs::path& installFolder, DesktopReport& report) {
  int removed = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(assets, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_directory() || IsAssetSource(it->path().filename()) || IsUserDataFile(it->path().filename())) continue;
    const fs::path relative = fs::relative(it->path(), assets, ec);
    for (const fs::path& placed : {installFolder / relative, relative.parent_path() == "sounds"
                                                                 ? sys::windowsFolder() / "media" / relative.filename()
                                                                 : fs::path()}) {
      if (placed.empty()) continue;
      const desktop::Step step = desktop::RemoveFile(placed);
      if (step.outcome == desktop::Outcome::Removed) ++removed;
      if (step.outcome == desktop::Outcome::Failed) Report(step, report);
    }
  }
  return removed;
}

}  // namespace

void InstallMenuEntries(const DesktopTarget& target, DesktopReport& report) {
  const desktop::Places places = PlacesFor(target);
  Report(desktop::WriteFile(desktop::ManagerEntryPath(places), desktop::ManagerEntry(target.installFolder)), report);
  Report(desktop::WriteFile(desktop::LanguageEntryPath(places), desktop::LanguageEntry(target.installFolder)), report);
  const std::vector<fs::path> icons = desktop::IconPaths(places);
  const char* sources[] = {"icons/quorvane-48.png", "icons/quorvane-256.png"};
  for (std::size_t i = 0; i < icons.size(); ++i)
    Report(desktop::CopyFile(target.assets / sources[i], icons[i]), report);
}

void InstallHostEntries(const DesktopTarget& target, DesktopReport& report) {
  const desktop::Places places = PlacesFor(target);
  Report(desktop::WriteFile(desktop::ScreensaverEntryPath(places), desktop::ScreensaverEntry(target.installFolder)),
         report);
  const desktop::Step xscreensaver = desktop::AddToXscreensaver(target.installFolder);
  if (xscreensaver.outcome == desktop::Outcome::Absent)
    report.done.push_back("no " + xscreensaver.path.string() + ": xscreensaver is not set up here, nothing added");
  else if (xscreensaver.outcome == desktop::Outcome::Written)
    report.done.push_back("added Quorvane to the programs of " + xscreensaver.path.string() + " (the old file is " +
                          desktop::XscreensaverBackup().string() + ")");
  else if (xscreensaver.outcome == desktop::Outcome::Unchanged)
    report.done.push_back("Quorvane is in the programs of " + xscreensaver.path.string() + " already");
  else
    Report(xscreensaver, report);
}

void InstallAutostartEntry(const DesktopTarget& target, DesktopReport& report) {
  Report(desktop::WriteFile(desktop::AutostartEntryPath(PlacesFor(target)),
                            desktop::AutostartEntry(target.installFolder)),
         report);
}

void Uninstall(const DesktopTarget& target, bool purge, DesktopReport& report) {
  const desktop::Places places = PlacesFor(target);
  const fs::path folder = target.installFolder;
  for (const std::string& name : ProgramFiles()) Report(desktop::RemoveFile(folder / name), report);
  for (const std::string& name : SystemFolderFiles()) Report(desktop::RemoveFile(sys::systemFolder() / name), report);
  if (const int removed = RemoveShippedAssets(target.assets, folder, report))
    report.done.push_back("removed " + std::to_string(removed) +
                          " pictures, sounds and texts of the installation from " + folder.string());
  for (const fs::path& entry : {desktop::ManagerEntryPath(places), desktop::LanguageEntryPath(places),
                                desktop::ScreensaverEntryPath(places), desktop::AutostartEntryPath(places)})
    Report(desktop::RemoveFile(entry), report);
  for (const fs::path& icon : desktop::IconPaths(places)) Report(desktop::RemoveFile(icon), report);
  const desktop::Step xscreensaver = desktop::RemoveFromXscreensaver();
  if (xscreensaver.outcome == desktop::Outcome::Removed)
    report.done.push_back("took Quorvane out of the programs of " + xscreensaver.path.string() + " (the old file is " +
                          desktop::XscreensaverBackup().string() + ")");
  else
    Report(xscreensaver, report);
  // The lock files beside the registry and the switches, and the names
  // programs held: the settings themselves stay.
  int locks = 0;
  std::error_code ec;
  const fs::path home = sys::quorvaneHome();
  for (const fs::path& place : {home, home / "registry"})
    for (auto it = fs::directory_iterator(place, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      if (it->path().extension() == ".lock" && fs::remove(it->path(), ec)) ++locks;
  ec.clear();
  if (fs::exists(home / "run", ec)) locks += static_cast<int>(fs::remove_all(home / "run", ec));
  if (locks) report.done.push_back("removed " + std::to_string(locks) + " lock files in " + home.string());
  RemoveEmptyFolders(desktop::ScreensaverEntryPath(places).parent_path());
  RemoveEmptyFolders(folder);
  RemoveEmptyFolders(sys::windowsFolder() / "media");
  RemoveEmptyFolders(sys::systemFolder());
  if (purge) {
    if (fs::exists(home, ec)) {
      fs::remove_all(home, ec);
      if (ec)
        report.problems.push_back("cannot remove " + home.string());
      else
        report.done.push_back("removed " + home.string() + " with the settings, the pictures' lists and the registry");
    }
  }
}

}  // namespace qv::install
