// Writers killed with SIGKILL at random moments while they write: the
// registry hives, a profile file, the backup copy of the settings database
// and its restore. A child process writes new versions in a loop until it is
// killed; after every kill each file must be one whole version (the last
// one seen or a later one), read cleanly, and a database must open and pass
// SQLite's integrity check. Temporaries a kill leaves behind must be gone
// after the next write. Each case prints its kill counts: every kill, and
// the kills that left a temporary (the ones that landed inside a write).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "manager/core/backup.h"
#include "platform/database/database.h"
#include "platform/database/database_files.h"
#include "platform/profile/profile.h"
#include "platform/profile/text_file.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/registry.h"
#include "tests/platform/registry/temp_home.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;
constexpr size_t kPayloadBytes = 20000;

// The text of version n: its number, then a run of one letter long enough
// for a write to take a while; a torn file shows as a short or mixed run.
std::string payload(long n) { return std::to_string(n) + ":" + std::string(kPayloadBytes, char('a' + n % 26)); }

// The version a payload spells, nullopt when it is not a whole payload.
std::optional<long> versionOf(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  const long n = std::stol(text.substr(0, colon));
  if (text != payload(n)) return std::nullopt;
  return n;
}

// Temporaries beside `file` (the writers' "<name>.tmp..." names).
int temporariesBeside(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".tmp";
  int count = 0;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    count += entry.path().filename().string().rfind(prefix, 0) == 0;
  }
  return count;
}

struct KillCounts {
  int kills = 0;
  int midWrite = 0;  // kills after which a temporary was left
};

// Forks a child that runs write(n) for n = first, first + 1, ... until it
// is killed after a random delay of up to maxDelay; then runs check() in
// this process. Round r's versions start at r * 1,000,000, so versions only
// grow from round to round.
KillCounts killWhileWriting(const fs::path& watched, std::chrono::microseconds maxDelay,
                            const std::function<void(long)>& write, const std::function<void()>& check) {
  std::random_device seedSource;
  const unsigned seed = seedSource();
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delay(0, maxDelay.count());
  KillCounts counts;
  for (int round = 1; round <= kKills; ++round) {
    const pid_t child = ::fork();
    if (child < 0) {
      ADD_FAILURE() << "fork failed";
      return counts;
    }
    if (child == 0) {
      for (long n = round * 1000000L;; ++n) write(n);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ++counts.kills;
    counts.midWrite += temporariesBeside(watched) > 0;
    check();
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "after kill " << round << " (random seed " << seed << ")";
      return counts;
    }
  }
  return counts;
}

void print(const char* what, const KillCounts& counts) {
  std::printf("%s: %d kills, %d of them inside a write (a temporary left)\n", what, counts.kills,
              counts.midWrite);
}

using HardKill = qv::testing::TempHome;

TEST_F(HardKill, RegistryHive) {
  const fs::path hive = reg::hivePath(reg::Root::CurrentUser);
  const auto text = [](const std::string& s) {
    reg::Value v{reg::Kind::String, {s.begin(), s.end()}};
    v.data.push_back(0);
    return v;
  };
  ASSERT_TRUE(reg::setValue(reg::Root::CurrentUser, "Control Panel\\Desktop", "Wallpaper", text("/pics/a.bmp")));
  long last = 0;
  const KillCounts counts = killWhileWriting(
      hive, std::chrono::milliseconds(30),
      [&](long n) { reg::setValue(reg::Root::CurrentUser, "Kill\\Key", "V", text(payload(n))); },
      [&] {
        const auto parsed = reg::readHive(hive, "HKEY_CURRENT_USER");
        ASSERT_FALSE(parsed->damaged);
        EXPECT_EQ(reg::queryValue(reg::Root::CurrentUser, "Control Panel\\Desktop", "Wallpaper"), text("/pics/a.bmp"));
        const auto value = reg::queryValue(reg::Root::CurrentUser, "Kill\\Key", "V");
        if (!value) {  // no version written yet
          EXPECT_EQ(last, 0);
          return;
        }
        const std::string stored(value->data.begin(), value->data.end() - 1);
        const auto version = versionOf(stored);
        ASSERT_TRUE(version);
        ASSERT_GE(*version, last);
        last = *version;
      });
  print("registry hive", counts);
  EXPECT_GT(last, 0);
  ASSERT_TRUE(reg::setValue(reg::Root::CurrentUser, "Kill\\Key", "Done", text("1")));
  EXPECT_EQ(temporariesBeside(hive), 0);
  EXPECT_FALSE(fs::exists(hive.string() + ".bad"));
}

TEST_F(HardKill, ProfileFile) {
  const fs::path file = home() / "settings.ini";
  ASSERT_TRUE(profile::writeValue(file, "SETTINGS", "Mnu_HideSplash", "1"));
  long last = 0;
  const KillCounts counts = killWhileWriting(
      file, std::chrono::milliseconds(30), [&](long n) { profile::writeValue(file, "Kill", "V", payload(n)); },
      [&] {
        EXPECT_EQ(profile::readValue(file, "SETTINGS", "Mnu_HideSplash"), "1");
        const auto value = profile::readValue(file, "Kill", "V");
        if (!value) {
          EXPECT_EQ(last, 0);
          return;
        }
        const auto version = versionOf(*value);
        ASSERT_TRUE(version);
        ASSERT_GE(*version, last);
        last = *version;
      });
  print("profile file", counts);
  EXPECT_GT(last, 0);
  ASSERT_TRUE(profile::writeValue(file, "Kill", "Done", "1"));
  EXPECT_EQ(temporariesBeside(file), 0);
}

// A settings database made from the schema, with enough path rows that a
// copy takes a while, and a marker: the theme name.
class DatabaseFiles : public HardKill {
 protected:
  void SetUp() override {
    HardKill::SetUp();
    folder_ = QString::fromStdString(home().string()) + "/";
  }

  bool make(const QString& file, const QString& marker) {
    if (!db::createDatabaseFromSchema(file, QStringLiteral(QV_SOURCE_DIR "/assets/schema.sql"))) return false;
    sqlite3* h = nullptr;
    sqlite3_open(file.toUtf8().constData(), &h);
    const std::string sql =
        "BEGIN; INSERT INTO listas (NomLista, Usuario, actual) VALUES ('" + marker.toStdString() +
        "', 'ana', -1); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO paths (ID, Keyname, FullPath, filename) SELECT 1, 'FILE', '/pics/' || i || '.jpg', i || '.jpg' "
        "FROM n; COMMIT;";
    const bool ok = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
  }

  // The marker of a database that opens and passes the integrity check;
  // nullopt otherwise.
  static std::optional<std::string> markerOf(const QString& file) {
    if (!db::isOpenableFile(file)) return std::nullopt;
    sqlite3* h = nullptr;
    std::optional<std::string> marker;
    if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        answer(h, "PRAGMA integrity_check") == "ok" && answer(h, "SELECT count(*) FROM paths") == "3000") {
      marker = answer(h, "SELECT NomLista FROM listas");
    }
    sqlite3_close(h);
    return marker;
  }

  QString folder_;

 private:
  static std::string answer(sqlite3* h, const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
    return text;
  }
};

TEST_F(DatabaseFiles, BackupCopy) {
  const QString database = SettingsDatabasePath(folder_);
  const QString backup = BackupDatabasePath(folder_);
  ASSERT_TRUE(make(database, "settings"));
  const KillCounts counts = killWhileWriting(
      fs::path(backup.toStdString()), std::chrono::milliseconds(40), [&](long) { RefreshBackup(folder_); },
      [&] {
        ASSERT_EQ(markerOf(database), "settings");
        if (QFile::exists(backup)) {
          ASSERT_EQ(markerOf(backup), "settings");
        }
      });
  print("database backup copy", counts);
  EXPECT_EQ(markerOf(backup), "settings");
  ASSERT_TRUE(RefreshBackup(folder_));
  EXPECT_EQ(temporariesBeside(fs::path(backup.toStdString())), 0);
}

TEST_F(DatabaseFiles, Restore) {
  const QString database = SettingsDatabasePath(folder_);
  const QString backup = BackupDatabasePath(folder_);
  // The two versions a restore puts in place, in turn.
  const QString versions[] = {folder_ + "kept/a.mdb", folder_ + "kept/b.mdb"};
  ASSERT_TRUE(QDir().mkdir(folder_ + "kept"));
  ASSERT_TRUE(make(versions[0], "a"));
  ASSERT_TRUE(make(versions[1], "b"));
  ASSERT_TRUE(make(database, "settings"));
  const KillCounts counts = killWhileWriting(
      fs::path(backup.toStdString()), std::chrono::milliseconds(40),
      [&](long n) {
        if (db::copyDatabase(versions[n % 2], backup)) RestoreFromBackup(folder_);
      },
      [&] {
        const auto marker = markerOf(database);
        ASSERT_TRUE(marker == "settings" || marker == "a" || marker == "b") << marker.value_or("(none)");
        if (QFile::exists(backup)) {
          const auto kept = markerOf(backup);
          ASSERT_TRUE(kept == "a" || kept == "b") << kept.value_or("(none)");
        }
      });
  print("database restore", counts);
  EXPECT_NE(markerOf(database), "settings");
}

}  // namespace
}  // namespace qv
