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
#include "platform/system/folders.h"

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

void InstallScreenSaverModule(InstallResult& result) {
  const fs::path module = result.installFolder / "quorvane.scr";
  if (fs::exists(module) && !ReplaceFile(module, sys::systemFolder() / "quorvane.scr"))
    Fail(result, "cannot install the screen saver module", sys::systemFolder());
}

}  // namespace

const std::vector<std::string>& ProgramFiles() {
  static const std::vector<std::string> names = {"quorvane.scr", "Quorvane Screen Saver.exe", "Tonecaster.exe",
                                                 "Idiomat.exe"};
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

}  // namespace qv::install
