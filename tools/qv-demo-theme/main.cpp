// qv-demo-theme <install folder> <owner>: fills the settings database of an
// install folder with the demo theme for one owner. Run again, it refreshes
// that theme.
#include "platform/database/database_files.h"
#include "tools/qv-demo-theme/demo_theme.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

const QString kBackgrounds = "/usr/share/backgrounds/mate/";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout), err(stderr);
  const QStringList args = app.arguments();
  if (args.size() != 3 || args[2].isEmpty()) {
    err << "usage: qv-demo-theme <install folder> <owner>\n";
    return 2;
  }
  QString folder = QFileInfo(args[1]).absoluteFilePath();  // stored paths are full paths
  if (!folder.endsWith('/')) folder += '/';
  const QString owner = args[2];
  const QString database = folder + "qvsaver.mdb";
  if (!QFileInfo::exists(database) && QFileInfo::exists(folder + "schema.sql"))
    qv::db::createDatabaseFromSchema(database, folder + "schema.sql");

  const qv::demo::DemoContent content = qv::demo::collectContent(folder, kBackgrounds);
  const std::optional<qint64> id = qv::demo::writeDemoTheme(database, owner, content);
  if (!id) {
    err << "qv-demo-theme: cannot write the demo theme into " << database << "\n";
    return 1;
  }
  out << "Theme \"Quorvane\" (ID " << *id << ") of " << owner << ": " << content.pictures.size()
      << " pictures, " << content.music.size() << " music files, " << content.textures.size()
      << " textures\n";
  return 0;
}
