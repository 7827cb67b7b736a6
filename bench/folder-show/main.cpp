// Measures how soon the show gives its first picture when the theme is one
// folder entry of 100,000 photos in 2,000 subfolders, beside a theme of the
// same 100,000 photos as single entries ("FILE" rows, as the image browser
// stores them), in the same run. Each theme is shown by a fresh process of
// this program: from the theme's read in the settings database to the
// first picture shown, with the 5-second logo taken out (a manual clock
// jumps over it), the user-interface thread's worst step on the way and over
// the ticks that follow until the walk has brought every photo (it hands its
// batches to that thread), the time until then, and the peak memory of the
// process.
//
// Build and run (release):
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_SANITIZE=OFF
//   cmake --build build/rel --target bench_folder_show && build/rel/bin/bench_folder_show
// Usage: bench_folder_show [--folders N] [--per-folder N] [--runs N]
//
// The photos are hard links to four small JPEGs (the walk reads only their
// first bytes; the show decodes the few it shows).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/common/measures.h"
#include "manager/lists/path_rows.h"
#include "platform/clock/manual_clock.h"
#include "platform/database/database.h"
#include "platform/database/database_files.h"
#include "platform/database/settings_queries.h"
#include "saver/screen_shows.h"

namespace {

namespace fs = std::filesystem;
const QString kOwner = QStringLiteral("bench");
constexpr int kTicks = 6;

QString Argument(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (QByteArray(argv[i]) == name) return QString::fromLocal8Bit(argv[i + 1]);
  return {};
}

// The tree, and the settings database with both themes; `active` picks one.
void Prepare(const fs::path& root, int folders, int perFolder) {
  const fs::path install = root / "install", photos = root / "photos";
  fs::create_directories(install);
  fs::copy_file(fs::path(QV_SOURCE_DIR "/assets/logo_scr.jpg"), install / "logo_scr.jpg");
  std::vector<fs::path> originals;
  for (int i = 0; i < 4; ++i) {
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(QColor::fromHsv(90 * i, 200, 200));
    originals.push_back(root / ("original" + std::to_string(i) + ".jpg"));
    photo.save(QString::fromStdString(originals.back().string()), "JPEG", 85);
  }
  QStringList files;
  for (int f = 0; f < folders; ++f) {
    const fs::path folder = photos / ("event" + std::to_string(10000 + f));
    fs::create_directories(folder);
    for (int p = 0; p < perFolder; ++p) {
      const fs::path link = folder / ("IMG_" + std::to_string(1000 + p) + ".jpg");
      fs::create_hard_link(originals[size_t(p % 4)], link);
      files << QString::fromStdString(link.string());
    }
  }
  const QString database = QString::fromStdString((install / "qvsaver.mdb").string());
  qv::db::createDatabaseFromSchema(database, QV_SOURCE_DIR "/assets/schema.sql");
  qv::db::Database db;
  db.Open(database);
  for (const char* name : {"folder", "files"}) {
    auto themes = db.OpenRecordset(qv::db::settings::themesOfOwner(kOwner));
    themes->AddNew();
    const qint64 id = *themes->Field("ID")->toInt();
    themes->SetField("Usuario", kOwner);
    themes->SetField("NomLista", QString::fromLatin1(name));
    themes->SetField("actual", qv::db::Value::boolean(false));
    themes->SetField("intervalo", QStringLiteral("5"));
    themes->SetField("despliegue", 2);
    themes->Update();
    if (QByteArray(name) == "folder")
      qv::manager::AddPathRows(db, qv::manager::DefaultPathSelection(), id, qv::manager::kKeyFolder,
                               {QString::fromStdString(photos.string())});
    else
      qv::manager::AddPathRows(db, qv::manager::DefaultPathSelection(), id, "FILE", files);
  }
}

void Activate(const fs::path& root, const QString& theme) {
  qv::db::Database db;
  db.Open(QString::fromStdString((root / "install/qvsaver.mdb").string()));
  for (const QString& name : {QStringLiteral("folder"), QStringLiteral("files")}) {
    qv::db::Query q = qv::db::settings::themesOfOwner(kOwner);
    auto rows = db.OpenRecordset(q);
    for (; rows && !rows->Eof(); rows->MoveNext())
      if (rows->Field("NomLista")->toText() == name) {
        rows->Edit();
        rows->SetField("actual", qv::db::Value::boolean(name == theme));
        rows->Update();
      }
  }
}

// One show of the active theme on a 1920 x 1080 monitor: prints its figures
// on one line.
int Child(const fs::path& root, int expected) {
  qv::saver::SaverProcess process;
  process.installFolder = QString::fromStdString((root / "install").string()) + "/";
  process.userName = kOwner;
  qv::clock::ManualClock clock;
  qv::saver::ScreenShows shows(process, clock, qv::media::systemMedia(), [] {});
  shows.PaintFirstFrames();
  double worstStepMs = 0;
  const auto step = [&](auto&& what) {
    const double start = qv::bench::threadCpuMs();
    what();
    worstStepMs = std::max(worstStepMs, qv::bench::threadCpuMs() - start);
  };
  QElapsedTimer wall;
  wall.start();
  step([&] { shows.Open(); });
  const double readMs = double(wall.nsecsElapsed()) / 1e6;
  qv::saver::Show* show = shows.showOf(shows.windows().front());
  const auto shown = [&] { return show->slideShow().tmrImagenesEnabled() && show->record().pictureIndex != 0; };
  step([&] { clock.advance(5000); });  // the logo's five seconds
  while (!shown() && wall.elapsed() < 60000) {
    step([&] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); });
    step([&] { clock.advance(50); });  // the show looks again for a picture still decoded
  }
  const double firstMs = double(wall.nsecsElapsed()) / 1e6;
  const double worstToFirst = worstStepMs;
  worstStepMs = 0;
  // The show goes on, a tick each 5 s of its clock, until the walk has
  // brought every photo (at least kTicks ticks).
  int ticks = 0;
  while ((ticks < kTicks || show->record().pictureList.size() < size_t(expected)) && wall.elapsed() < 300000) {
    for (int t = 0; t < 5000; t += 50) {
      step([&] { QCoreApplication::processEvents(QEventLoop::AllEvents, 1); });
      step([&] { clock.advance(50); });
    }
    ++ticks;
  }
  std::printf("read_ms=%.1f first_picture_ms=%.1f ui_worst_to_first_ms=%.2f all_pictures_ms=%.0f "
              "ui_worst_after_ms=%.2f pictures=%zu peak_rss_mb=%.1f\n",
              readMs, firstMs, worstToFirst, double(wall.nsecsElapsed()) / 1e6, worstStepMs,
              show->record().pictureList.size(), qv::bench::peakRssMb());
  return 0;
}

}  // namespace

// One offscreen 1920 x 1080 monitor, as the memory target counts.
QString WriteScreen(const QString& folder) {
  const QString path = folder + "/screen.json";
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(R"({"windowFrameMargins": false, "screens": [{"name": "monitor", "x": 0, "y": 0, "width": 1920, "height": 1080}]})");
  return path;
}

int main(int argc, char** argv) {
  QTemporaryDir screenDir;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + WriteScreen(screenDir.path()).toLocal8Bit());
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication app(argc, argv);
  const QString childRoot = Argument(argc, argv, "--child");
  if (!childRoot.isEmpty()) return Child(childRoot.toStdString(), qv::bench::intOption(argc, argv, "--expect", 0));

  const int folders = qv::bench::intOption(argc, argv, "--folders", 2000);
  const int perFolder = qv::bench::intOption(argc, argv, "--per-folder", 50);
  const int runs = qv::bench::intOption(argc, argv, "--runs", 3);
  QTemporaryDir dir;
  const fs::path root = dir.path().toStdString();
  QElapsedTimer made;
  made.start();
  Prepare(root, folders, perFolder);
  std::printf("%d photos in %d folders, made in %.1f s; %d runs each, alternating\n", folders * perFolder, folders,
              double(made.elapsed()) / 1000, runs);
  for (int run = 0; run < runs; ++run) {
    for (const QString& theme : {QStringLiteral("files"), QStringLiteral("folder")}) {
      Activate(root, theme);
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      child.start(QCoreApplication::applicationFilePath(),
                  {"--child", dir.path(), "--expect", QString::number(folders * perFolder)});
      child.waitForFinished(-1);
      std::printf("%-7s %s", qPrintable(theme), child.readAllStandardOutput().constData());
    }
  }
  return 0;
}
