// Measures the configuration window with two themes of 10,000 real picture
// files each: opening the window (load, first theme, first picture shown)
// and switching from one theme to the other, as user-interface time.
//
// Build and run (release):
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_SANITIZE=OFF
//   cmake --build build/rel --target bench_config_window && build/rel/bin/bench_config_window
// Usage: bench_config_window [--pictures N] [--runs N]
//
// The pictures are hard links to one small JPEG, so the folder is real and
// cheap. Each run opens a new window on the same database; the time of a
// step is the wall time of the call plus the pending events and a repaint
// after it, all on the user-interface thread.
#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "controls/dialogs.h"
#include "controls/window_register.h"
#include "manager/core/mod_screen_saver.h"
#include "manager/forms/config_pictures_page.h"
#include "manager/forms/frm_config.h"
#include "manager/lists/list_data.h"
#include "manager/lists/path_rows.h"
#include "platform/database/database_files.h"
#include "platform/database/settings_queries.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class SilentDialogs : public qv::controls::Dialogs {
 public:
  void Message(const QString&, const QString&) override { ++shown; }
  bool Question(const QString&, const QString&, qv::controls::QuestionLook) override { return false; }
  std::optional<QString> InputBox(const QString&, const QString&, const QString&, int) override { return {}; }
  void Information(const QString&, const QString&) override {}
  int shown = 0;
};

double msSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The call, then what it left for the event loop and a repaint.
template <typename Step>
double uiTime(QWidget* window, Step step) {
  const auto start = Clock::now();
  step();
  QCoreApplication::processEvents();
  if (window) window->repaint();
  return msSince(start);
}

qint64 addTheme(qv::db::Database& db, const QString& owner, const QString& name, bool active,
                const QStringList& pictures) {
  auto themes = db.OpenRecordset(qv::db::settings::themesOfOwner(owner));
  themes->AddNew();
  const qint64 id = *themes->Field("ID")->toInt();
  themes->SetField("Usuario", owner);
  themes->SetField("NomLista", name);
  themes->SetField("actual", qv::db::Value::boolean(active));
  themes->Update();
  qv::manager::AddPathRows(db, qv::manager::DefaultPathSelection(), id, "FILE", pictures);
  return id;
}

void report(const char* what, std::vector<double> times, double target) {
  std::sort(times.begin(), times.end());
  const double worst = times.back();
  std::printf("  %-44s median %7.1f ms   worst %7.1f ms   target < %4.0f ms   %s\n", what, times[times.size() / 2],
              worst, target, worst < target ? "PASS" : "FAIL");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int pictures = 10000, runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (QByteArray(argv[i]) == "--pictures") pictures = std::atoi(argv[i + 1]);
    if (QByteArray(argv[i]) == "--runs") runs = std::atoi(argv[i + 1]);
  }

  QTemporaryDir dir;
  const fs::path install = dir.path().toStdString() + "/install";
  fs::create_directories(install);
  fs::create_directories(dir.path().toStdString() + "/photos");
  for (const char* file : {"languages.ini", "LOGO_qv_dark.jpg", "logo_scr_chico.jpg"})
    fs::copy_file(fs::path(QV_SOURCE_DIR "/assets") / file, install / file);
  const QString database = QString::fromStdString((install / "qvsaver.mdb").string());
  qv::db::createDatabaseFromSchema(database, QV_SOURCE_DIR "/assets/schema.sql");
  const fs::path original = fs::path(QV_SOURCE_DIR "/assets/logo_scr.jpg");
  QStringList first, second;
  for (int i = 0; i < 2 * pictures; ++i) {
    const fs::path link = dir.path().toStdString() + "/photos/picture" + std::to_string(i) + ".jpg";
    fs::create_hard_link(original, link);
    (i < pictures ? first : second) << QString::fromStdString(link.string());
  }
  const QString owner = QStringLiteral("bench");
  {
    qv::db::Database db;
    db.Open(database);
    addTheme(db, owner, "First", true, first);
    addTheme(db, owner, "Second", false, second);
  }

  qv::manager::ProgramState state = qv::manager::ProgramStateFor(QString::fromStdString(install.string()));
  state.ownerName = owner;
  state.languageName = "English";
  SilentDialogs dialogs;
  qv::controls::WindowRegister windows;
  qv::manager::ManagerContext context{state, dialogs, windows};
  qv::manager::ConfigServices services;
  windows.Declare(qv::manager::kConfigWindow, [&] { return new qv::manager::FrmConfig(context, services); });

  std::printf("configuration window: 2 themes of %d pictures in one folder, %d runs\n", pictures, runs);
  std::vector<double> opening, switching;
  int listed = 0;
  for (int run = 0; run < runs; ++run) {
    qv::controls::Form* window = nullptr;
    opening.push_back(uiTime(nullptr, [&] { window = windows.Show(qv::manager::kConfigWindow); }));
    auto* config = static_cast<qv::manager::FrmConfig*>(window);
    const int other = config->CurrentThemeId() == 1 ? 1 : 0;
    switching.push_back(uiTime(window, [&] { config->SelectTheme(other); }));
    listed = config->PicturesPage().List()->RecordCount();
    windows.UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  report("open the window on a theme", opening, 1000);
  report("switch to the other theme", switching, 1000);
  std::printf("  check: %d pictures listed after the switch (%d expected), messages shown: %d (none expected)\n",
              listed, pictures, dialogs.shown);
  return 0;
}
