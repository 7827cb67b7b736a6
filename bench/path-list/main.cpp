// Measures the path list control with a theme of 10,000 real files in one
// folder: loading it into a shown list, reloading it once every file is gone,
// and adding or removing all 10,000 rows at once.
//
// Build and run (release):
//   cmake -S /work/main -B /work/main/build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_SANITIZE=OFF && cmake --build /work/main/build/rel --target bench_path_list && /work/main/build/rel/bin/bench_path_list
// Usage: bench_path_list [--entries N] [--runs N]
//
// Every run gets a new database file made from the schema and a new control,
// shown on screen, so no run profits from the one before (the files on disk
// and the operating system's caches stay). Times are wall-clock times of the
// user-interface thread (std::chrono::steady_clock); after each timed call
// the pending events are processed and the list is repainted, and those
// pieces are timed too: their sum is the UI time, the largest one the stall.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QListView>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "controls/dialogs.h"
#include "controls/window_register.h"
#include "manager/core/program_state.h"
#include "manager/lists/list_data.h"
#include "manager/lists/path_rows.h"
#include "platform/database/database.h"
#include "platform/database/database_files.h"
#include "platform/database/settings_queries.h"

namespace {

using Clock = std::chrono::steady_clock;

const QString kKeyName = QStringLiteral("FILE");

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Answers every dialog at once and keeps what it was shown, so no modal
// window ever waits in the measured code.
class RecordingDialogs : public qv::controls::Dialogs {
 public:
  void Message(const QString& text, const QString&) override { messages << text; }
  bool Question(const QString& text, const QString&, qv::controls::QuestionLook) override {
    messages << text;
    return false;
  }
  std::optional<QString> InputBox(const QString& prompt, const QString&, const QString&, int) override {
    messages << prompt;
    return std::nullopt;
  }
  void Information(const QString& text, const QString&) override { messages << text; }

  QStringList messages;
};

// The UI thread's pieces after one call: the call itself, the pending events,
// a forced repaint of the control, and the events that repaint left behind.
struct UiPieces {
  double call = 0, events = 0, repaint = 0, eventsAfter = 0;
  double total() const { return call + events + repaint + eventsAfter; }
  double longest() const { return std::max({call, events, repaint, eventsAfter}); }
};

template <typename Call>
UiPieces TimeOnUiThread(QWidget& widget, Call&& call) {
  UiPieces pieces;
  const Clock::time_point t0 = Clock::now();
  call();
  const Clock::time_point t1 = Clock::now();
  QCoreApplication::processEvents();
  const Clock::time_point t2 = Clock::now();
  widget.repaint();
  const Clock::time_point t3 = Clock::now();
  QCoreApplication::processEvents();
  const Clock::time_point t4 = Clock::now();
  pieces.call = MsBetween(t0, t1);
  pieces.events = MsBetween(t1, t2);
  pieces.repaint = MsBetween(t2, t3);
  pieces.eventsAfter = MsBetween(t3, t4);
  return pieces;
}

struct Stats {
  double median = 0, worst = 0;
};

Stats StatsOf(std::vector<double> values) {
  Stats s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  s.worst = values.back();
  return s;
}

template <typename Get>
std::vector<double> Column(const std::vector<UiPieces>& runs, Get get) {
  std::vector<double> values;
  for (const UiPieces& p : runs) values.push_back(get(p));
  return values;
}

// One target line; a target holds when the worst run meets it and every
// run's result checked out.
bool PrintTarget(const char* what, const std::vector<double>& values, double limit, bool inclusive,
                 bool checked = true) {
  const Stats s = StatsOf(values);
  const bool met = checked && (inclusive ? s.worst <= limit : s.worst < limit);
  std::printf("   %-44s median %8.1f ms   worst %8.1f ms   target %s %4.0f ms   %s\n", what, s.median, s.worst,
              inclusive ? "<=" : "< ", limit, met ? "PASS" : (checked ? "FAIL" : "FAIL (check)"));
  return met;
}

void PrintPieces(const std::vector<UiPieces>& runs, const char* callName) {
  std::printf("   pieces, median: %s %.1f ms, processEvents %.1f ms, repaint %.1f ms, processEvents after %.1f ms\n",
              callName, StatsOf(Column(runs, [](const UiPieces& p) { return p.call; })).median,
              StatsOf(Column(runs, [](const UiPieces& p) { return p.events; })).median,
              StatsOf(Column(runs, [](const UiPieces& p) { return p.repaint; })).median,
              StatsOf(Column(runs, [](const UiPieces& p) { return p.eventsAfter; })).median);
}

// The machine every run works on: the program's folder with its language
// texts, and one folder of small files.
class Workspace {
 public:
  Workspace(int entries) {
    QDir root(dir_.path());
    root.mkpath(QStringLiteral("program"));
    root.mkpath(QStringLiteral("pictures"));
    programFolder_ = dir_.path() + QStringLiteral("/program/");
    pictureFolder_ = dir_.path() + QStringLiteral("/pictures/");
    QFile::copy(QStringLiteral(QV_SOURCE_DIR "/assets/languages.ini"), programFolder_ + "languages.ini");
    for (int i = 0; i < entries; ++i)
      paths_ << pictureFolder_ + QStringLiteral("picture_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
  }

  bool valid() const { return dir_.isValid(); }
  QString programFolder() const { return programFolder_; }
  QString pictureFolder() const { return pictureFolder_; }
  const QStringList& paths() const { return paths_; }

  bool writeFiles() const {
    for (const QString& path : paths_) {
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly)) return false;
    }
    return true;
  }
  bool deleteFiles() const {
    for (const QString& path : paths_)
      if (!QFile::remove(path)) return false;
    return QDir(pictureFolder_).exists();
  }

  // A new database file from the schema, opened.
  std::unique_ptr<qv::db::Database> freshDatabase() {
    const QString file = freshDatabaseFile();
    auto db = std::make_unique<qv::db::Database>();
    if (file.isEmpty() || !db->Open(file)) return nullptr;
    return db;
  }
  // A new database file from the schema; empty on failure.
  QString freshDatabaseFile() {
    const QString file = dir_.path() + QStringLiteral("/qvsaver%1.mdb").arg(++databases_);
    return qv::db::createDatabaseFromSchema(file, QStringLiteral(QV_SOURCE_DIR "/assets/schema.sql")) ? file
                                                                                                      : QString();
  }

 private:
  QTemporaryDir dir_;
  QString programFolder_, pictureFolder_;
  QStringList paths_;
  int databases_ = 0;
};

// Adds a theme of that owner; its ID, 0 on failure.
qint64 AddTheme(qv::db::Database& db, const QString& owner, const QString& name) {
  auto rs = db.OpenRecordset(qv::db::settings::themesOfOwner(owner));
  if (!rs || !rs->AddNew()) return 0;
  const qint64 id = rs->Field("ID")->toInt().value_or(0);
  rs->SetField("Usuario", owner);
  rs->SetField("NomLista", name);
  return rs->Update() ? id : 0;
}

// The same rows added by SQLite's own shell: one transaction of INSERTs, the
// values written into the SQL text, into a fresh database. Wall time of the
// whole sqlite3 process in ms, -1 when it fails.
double ShellInsertMs(const QString& databaseFile, qint64 themeId, const QStringList& paths) {
  QByteArray script = "BEGIN;\n";
  for (const QString& path : paths) {
    QString literal = path;
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    const QString name = literal.mid(literal.lastIndexOf(QLatin1Char('/')) + 1);
    script += QStringLiteral("INSERT INTO paths (ID, FullPath, filename, Keyname) VALUES (%1, '%2', '%3', '%4');\n")
                  .arg(themeId).arg(literal, name, kKeyName).toUtf8();
  }
  script += "COMMIT;\n";
  QProcess shell;
  QElapsedTimer timer;
  timer.start();
  shell.start(QStringLiteral("sqlite3"), {databaseFile});
  if (!shell.waitForStarted()) return -1;
  shell.write(script);
  shell.closeWriteChannel();
  if (!shell.waitForFinished(60000) || shell.exitCode() != 0) return -1;
  return double(timer.nsecsElapsed()) / 1e6;
}

// The theme's rows in the table, -1 when they cannot be read.
int RowsOfTheme(qv::db::Database& db, qint64 themeId) {
  auto rs = db.OpenRecordset(qv::db::settings::pathsOfTheme(themeId, kKeyName));
  return rs ? rs->RecordCount() : -1;
}

// Counts the paint events of one widget, to show that the repaint drew the list.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* watched) {
    if (watched) watched->installEventFilter(this);
  }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A control as the configuration window holds it: on screen, with the
// database set, its first layout and paint done.
class ShownList {
 public:
  ShownList(qv::manager::ManagerContext& context, qv::db::Database& db) : list_(context) {
    list_.setDatabase(&db);
    list_.resize(300, 260);
    list_.show();
    QCoreApplication::processEvents();
    list_.repaint();
    QCoreApplication::processEvents();
  }
  qv::manager::ListData& operator*() { return list_; }
  qv::manager::ListData* operator->() { return &list_; }

 private:
  qv::manager::ListData list_;
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "bench_path_list: %s\n", what);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int entries = 10000, runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (QByteArray(argv[i]) == "--entries") entries = std::max(1, std::atoi(argv[i + 1]));
    if (QByteArray(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
  }

  Workspace space(entries);
  if (!space.valid() || !space.writeFiles()) Fail("cannot write the files");
  qv::manager::ProgramState state = qv::manager::ProgramStateFor(space.programFolder());
  state.languageName = QStringLiteral("English");
  RecordingDialogs dialogs;
  qv::controls::WindowRegister windows;
  qv::manager::ManagerContext context{state, dialogs, windows};
  const QStringList& paths = space.paths();

  std::printf("path list: %d entries, %d files in one folder, %d runs each (new database and control per run)\n",
              entries, entries, runs);
  std::printf("wall time of the UI thread; a target holds when the worst run meets it\n\n");
  bool allMet = true;

  // 1. Loading the theme into a shown list.
  {
    std::vector<UiPieces> times;
    bool checked = true;
    for (int run = 0; run < runs; ++run) {
      auto db = space.freshDatabase();
      const qint64 theme = db ? AddTheme(*db, state.ownerName, QStringLiteral("Load")) : 0;
      if (!theme || !qv::manager::AddPathRows(*db, qv::manager::DefaultPathSelection(), theme, kKeyName, paths))
        Fail("cannot prepare the theme to load");
      ShownList list(context, *db);
      auto* view = list->findChild<QListView*>();
      PaintCounter painted(view ? view->viewport() : nullptr);
      dialogs.messages.clear();
      times.push_back(TimeOnUiThread(*list, [&] { list->CargarPaths(theme, kKeyName); }));
      checked = checked && list->RecordCount() == entries && dialogs.messages.isEmpty() && painted.paints > 0;
    }
    std::printf("1. CargarPaths of a %d-entry theme into a shown list\n", entries);
    allMet &= PrintTarget("UI time (sum of the pieces)", Column(times, [](const UiPieces& p) { return p.total(); }),
                          150, true, checked);
    allMet &= PrintTarget("longest stall (largest piece)",
                          Column(times, [](const UiPieces& p) { return p.longest(); }), 50, true, checked);
    PrintPieces(times, "CargarPaths");
    std::printf("   check: %d entries listed and painted, no message: %s\n\n", entries, checked ? "yes" : "NO");
  }

  // 2. Reloading once every file is gone (the folder stays).
  {
    std::vector<UiPieces> times;
    bool checked = true;
    int lastListed = -1, lastRows = -1;
    qsizetype lastMessages = -1, lastNamed = -1;
    for (int run = 0; run < runs; ++run) {
      if (run > 0 && !space.writeFiles()) Fail("cannot write the files again");
      auto db = space.freshDatabase();
      const qint64 theme = db ? AddTheme(*db, state.ownerName, QStringLiteral("Vanished")) : 0;
      if (!theme || !qv::manager::AddPathRows(*db, qv::manager::DefaultPathSelection(), theme, kKeyName, paths))
        Fail("cannot prepare the theme to reload");
      ShownList list(context, *db);
      list->CargarPaths(theme, kKeyName);
      QCoreApplication::processEvents();
      if (list->RecordCount() != entries) Fail("the theme did not load before its files were deleted");
      if (!space.deleteFiles()) Fail("cannot delete the files");
      dialogs.messages.clear();
      times.push_back(TimeOnUiThread(*list, [&] { list->CargarPaths(theme, kKeyName); }));
      lastListed = list->RecordCount();
      lastRows = RowsOfTheme(*db, theme);
      lastMessages = dialogs.messages.size();
      // The message names every vanished path, one per line.
      lastNamed = 0;
      for (const QString& message : dialogs.messages)
        for (const QString& line : message.split(QLatin1Char('\n')))
          if (line.startsWith(space.pictureFolder())) ++lastNamed;
      checked = checked && lastListed == 0 && lastRows == 0 && lastMessages == 1 && lastNamed == entries;
    }
    if (!space.writeFiles()) Fail("cannot write the files again");
    std::printf("2. CargarPaths again after all %d files were deleted\n", entries);
    allMet &= PrintTarget("reload (sum of the pieces)", Column(times, [](const UiPieces& p) { return p.total(); }),
                          1000, false, checked);
    PrintPieces(times, "CargarPaths");
    std::printf("   check (last run): list entries %d, table rows of the theme %d, messages %lld naming %lld paths: %s\n\n",
                lastListed, lastRows, static_cast<long long>(lastMessages), static_cast<long long>(lastNamed),
                checked ? "ok" : "WRONG");
  }

  // 3. Adding 10,000 paths in one request.
  {
    std::vector<UiPieces> times;
    bool checked = true;
    int lastListed = -1, lastRows = -1, lastIndex = -2;
    for (int run = 0; run < runs; ++run) {
      auto db = space.freshDatabase();
      const qint64 theme = db ? AddTheme(*db, state.ownerName, QStringLiteral("Add")) : 0;
      if (!theme) Fail("cannot prepare the theme to add to");
      ShownList list(context, *db);
      list->CargarPaths(theme, kKeyName);
      QCoreApplication::processEvents();
      dialogs.messages.clear();
      bool added = false;
      times.push_back(TimeOnUiThread(*list, [&] { added = list->AddPaths(paths); }));
      lastListed = list->RecordCount();
      lastRows = RowsOfTheme(*db, theme);
      lastIndex = list->ListIndex();
      checked = checked && added && lastListed == entries && lastRows == entries && lastIndex == entries - 1 &&
                dialogs.messages.isEmpty();
    }
    // The same rows through SQLite's shell, in runs of their own.
    std::vector<double> shell;
    for (int run = 0; run < runs; ++run) {
      const QString file = space.freshDatabaseFile();
      const double ms = file.isEmpty() ? -1 : ShellInsertMs(file, 1, paths);
      if (ms < 0) Fail("the sqlite3 shell could not add the rows (is sqlite3 installed?)");
      shell.push_back(ms);
    }
    std::printf("3. AddPaths of %d paths\n", entries);
    const std::vector<double> added = Column(times, [](const UiPieces& p) { return p.total(); });
    allMet &= PrintTarget("add (sum of the pieces)", added, 1000, false, checked);
    PrintPieces(times, "AddPaths");
    const double ratio = StatsOf(added).median / StatsOf(shell).median;
    const bool nearShell = ratio <= 2.0;
    allMet &= nearShell;
    std::printf("   the same INSERTs in one transaction through the sqlite3 shell: median %.1f ms; "
                "AddPaths / shell %.2fx   target <= 2.0x   %s\n",
                StatsOf(shell).median, ratio, nearShell ? "PASS" : "FAIL");
    std::printf("   check (last run): list entries %d, table rows %d, current entry %d: %s\n\n", lastListed, lastRows,
                lastIndex, checked ? "ok" : "WRONG");
  }

  // 4. Removing every entry.
  {
    std::vector<UiPieces> times;
    bool checked = true;
    int lastListed = -1, lastRows = -1;
    for (int run = 0; run < runs; ++run) {
      auto db = space.freshDatabase();
      const qint64 theme = db ? AddTheme(*db, state.ownerName, QStringLiteral("Remove")) : 0;
      if (!theme || !qv::manager::AddPathRows(*db, qv::manager::DefaultPathSelection(), theme, kKeyName, paths))
        Fail("cannot prepare the theme to remove from");
      ShownList list(context, *db);
      list->CargarPaths(theme, kKeyName);
      QCoreApplication::processEvents();
      if (list->RecordCount() != entries) Fail("the theme did not load before the removal");
      dialogs.messages.clear();
      bool removed = false;
      times.push_back(
          TimeOnUiThread(*list, [&] { removed = list->RemovePaths(qv::manager::ListData::Entries::All); }));
      lastListed = list->RecordCount();
      lastRows = RowsOfTheme(*db, theme);
      checked = checked && removed && lastListed == 0 && lastRows == 0 && dialogs.messages.isEmpty();
    }
    std::printf("4. RemovePaths(All) of %d entries\n", entries);
    allMet &= PrintTarget("remove (sum of the pieces)", Column(times, [](const UiPieces& p) { return p.total(); }),
                          1000, false, checked);
    PrintPieces(times, "RemovePaths");
    std::printf("   check (last run): list entries %d, table rows %d: %s\n\n", lastListed, lastRows,
                checked ? "ok" : "WRONG");
  }

  std::printf("%s\n", allMet ? "all targets met" : "some targets missed");
  return allMet ? 0 : 1;
}
