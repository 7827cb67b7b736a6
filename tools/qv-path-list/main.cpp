// qv-path-list: shows the entries of the owner's active theme ("FILE" unless
// another key name is given) in the manager's path list control, in a plain
// window, and prints each clicked entry. A developer's look at the control
// with real files on any display (Xvfb included).
#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

#include "controls/dialogs.h"
#include "controls/window_register.h"
#include "manager/core/program_state.h"
#include "manager/core/settings_db.h"
#include "manager/lists/list_data.h"
#include "platform/database/settings_queries.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: qv-path-list <install folder> <owner> [key name]\n");
    return 2;
  }
  qv::manager::ProgramState state = qv::manager::ProgramStateFor(args[1]);
  state.languageName = QStringLiteral("English");
  qv::db::Database db;
  if (!db.Open(state.installFolder + "qvsaver.mdb")) {
    std::fprintf(stderr, "qv-path-list: cannot open the settings database\n");
    return 1;
  }
  const qint64 theme = qv::SQLQuery(db, qv::db::settings::activeThemeOfUser(args[2])).toLongLong();
  qv::controls::WindowDialogs dialogs;
  qv::controls::WindowRegister windows;
  qv::manager::ManagerContext context{state, dialogs, windows};

  QWidget window;
  window.setWindowTitle(QStringLiteral("Path list"));
  auto* layout = new QVBoxLayout(&window);
  auto* list = new qv::manager::ListData(context);
  layout->addWidget(list);
  list->setDatabase(&db);
  QObject::connect(list, &qv::manager::ListData::Click, [](const QString&, const QString& path, qint64 id) {
    std::printf("%lld %s\n", static_cast<long long>(id), path.toLocal8Bit().constData());
    std::fflush(stdout);
  });
  window.resize(330, 420);
  window.show();
  list->CargarPaths(theme, args.value(3, QStringLiteral("FILE")));
  return QApplication::exec();
}
