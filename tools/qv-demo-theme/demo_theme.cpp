// Collecting the demo files and writing the demo theme.
#include "tools/qv-demo-theme/demo_theme.h"

#include "platform/database/database.h"
#include "platform/database/settings_queries.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace qv::demo {

namespace {

namespace q = db::settings;
using db::Value;

// The same name is used to look the theme up and to create it, so a later run finds the row an
// earlier run added instead of adding a second one.
const QString kThemeName = "Quorvane";

// Answers the path only when it names an existing regular file, else an empty string, which
// textOrNull later stores as a database null.
QString existing(const QString& path) { return QFileInfo(path).isFile() ? path : QString(); }

// An empty pattern list matches every file, and a missing folder yields an empty list.
QStringList filesIn(const QString& folder, const QStringList& patterns, bool recursive) {
  QStringList files;
  QDirIterator it(folder, patterns, QDir::Files,
                  recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  while (it.hasNext()) files << it.next();
  // Sorting gives a fixed order, which matters because replacePaths stores the entries in list
  // order and withoutSizeVariants keeps the first file of each group.
  files.sort();
  return files;
}

Value textOrNull(const QString& s) { return s.isEmpty() ? Value() : Value(s); }

// The ID of the owner's theme named "Quorvane", added when missing.
std::optional<qint64> findOrAddTheme(db::Database& db, const QString& owner) {
  // Only the first row matching the theme name counts; a failure to open, add or save answers
  // std::nullopt.
  auto themes = db.OpenRecordset(q::themesOfOwner(owner));
  if (!themes) return std::nullopt;
  if (themes->FindFirst(q::themeNamed(kThemeName, owner))) return themes->Field("ID")->toInt();
  if (!themes->AddNew()) return std::nullopt;
  // The ID is read after AddNew and before Update, so it is the value the recordset gives the new
  // row.
  const std::optional<qint64> id = themes->Field("ID")->toInt();
  themes->SetField("Usuario", owner);
  themes->SetField("NomLista", kThemeName);
  if (!themes->Update()) return std::nullopt;
  return id;
}

// The theme becomes the owner's one active theme, with the event sounds.
bool updateThemes(db::Database& db, const QString& owner, qint64 id, const DemoContent& c) {
  auto themes = db.OpenRecordset(q::themesOfOwner(owner));
  if (!themes) return false;
  // Every theme of the owner is edited, not just the demo one: the demo gets actual true and all
  // others false, which leaves exactly one active theme.
  for (; !themes->Eof(); themes->MoveNext()) {
    const bool demo = themes->Field("ID")->toInt() == id;
    if (!themes->Edit()) return false;
    themes->SetField("actual", Value::boolean(demo));
    if (demo) {
      // A missing sound is written as null, so a sound left from an earlier run is cleared.
      themes->SetField("wav1", textOrNull(c.startSound));
      themes->SetField("wav2", textOrNull(c.betweenSound));
      themes->SetField("wav3", textOrNull(c.endSound));
    }
    if (!themes->Update()) return false;
  }
  return true;
}

// Replaces the theme's entries of one key name with `files`, in order.
bool replacePaths(db::Database& db, qint64 id, const QString& keyName, const QStringList& files) {
  // The old entries are deleted before the new ones are added; if a later step fails, the
  // deletions stay.
  auto old = db.OpenRecordset(q::pathsOfTheme(id, keyName));
  if (!old) return false;
  for (; !old->Eof(); old->MoveNext())
    if (!old->Delete()) return false;
  auto paths = db.OpenRecordset(q::allPaths());
  if (!paths) return false;
  for (const QString& file : files) {
    if (!paths->AddNew()) return false;
    paths->SetField("ID", id);
    paths->SetField("Keyname", keyName);
    paths->SetField("FullPath", file);
    paths->SetField("filename", QFileInfo(file).fileName());
    if (!paths->Update()) return false;
  }
  return true;
}

// The backgrounds package ships some photographs at several sizes
// ("Elephants.jpg", "Elephants_3840x2160.jpg"): the theme takes each once.
QStringList withoutSizeVariants(const QStringList& pictures) {
  // For example "Elephants_3840x2160" loses "_3840x2160" and keys as "Elephants", like
  // "Elephants.jpg". Because '.' sorts before '_', the unsuffixed file comes first in the sorted
  // list and is the one kept.
  static const QRegularExpression sizeSuffix(QStringLiteral("_\\d+x\\d+$"));
  QStringList kept;
  QSet<QString> seen;
  for (const QString& picture : pictures) {
    const QFileInfo info(picture);
    // The key includes the folder, so photos with the same name in different subfolders are all
    // kept.
    const QString key = info.path() + "/" + info.completeBaseName().remove(sizeSuffix);
    if (!seen.contains(key)) {
      seen.insert(key);
      kept << picture;
    }
  }
  return kept;
}

}  // namespace

DemoContent collectContent(const QString& installFolder, const QString& backgroundsFolder) {
  DemoContent c;
  // The four patterns cover both letter cases, and the search goes into subfolders.
  c.pictures = withoutSizeVariants(filesIn(backgroundsFolder, {"*.jpg", "*.jpeg", "*.JPG", "*.JPEG"}, true));
  // installFolder must end with '/', since the paths are built by plain concatenation.
  const QString sounds = installFolder + "sounds/";
  c.startSound = existing(sounds + "start.wav");
  c.betweenSound = existing(sounds + "between.wav");
  c.endSound = existing(sounds + "end.wav");
  // Music is every other file directly in sounds/, of any type.
  for (const QString& f : filesIn(sounds, {}, false)) {
    const QString name = QFileInfo(f).fileName();
    if (name != "start.wav" && name != "between.wav" && name != "end.wav") c.music << f;
  }
  c.textures = filesIn(installFolder + "backgrounds/", {}, false);
  return c;
}

std::optional<qint64> writeDemoTheme(const QString& databaseFile, const QString& owner,
                                     const DemoContent& content) {
  db::Database db;
  if (!db.Open(databaseFile)) return std::nullopt;
  const std::optional<qint64> id = findOrAddTheme(db, owner);
  // The theme row comes first because the path entries need its ID; the chain stops at the first
  // failure and leaves earlier writes in place.
  if (!id || !updateThemes(db, owner, *id, content) ||
      !replacePaths(db, *id, "FILE", content.pictures) ||
      !replacePaths(db, *id, "MIDI", content.music) ||
      !replacePaths(db, *id, "TILE", content.textures))
    return std::nullopt;
  return id;
}

}  // namespace qv::demo
