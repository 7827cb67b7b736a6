// ListData: the manager's list of files. It shows the rows of table `paths`
// of one theme and key name, lets the user tick entries, and turns the
// host's requests into inserts and deletes (each request one transaction).
// Every reload also drops the rows of files that are gone, and says which.
// The picture list keeps folder entries among its pictures; their pictures
// are counted off the window's thread (FolderCounts).
//
//   created --CargarPaths / a property set, IDs != 0 (ReloadPaths)--> loaded
//   loaded --AddPaths / RemovePaths / selection menu (showMenu)--> busy --> loaded
// While busy (and during a reload) no Click or DblClick is raised.
#pragma once

#include <QPoint>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "manager/core/program_state.h"
#include "manager/lists/folder_counts.h"
#include "manager/lists/path_list_model.h"
#include "manager/lists/selection_menu.h"
#include "platform/database/database.h"
#include "platform/database/query.h"

class QListView;

namespace qv::manager {

class ListData : public QWidget {
  Q_OBJECT
 public:
  ListData(ManagerContext& context, QWidget* parent = nullptr);

  // The settings database the host holds open; nothing is read or written
  // without one.
  void setDatabase(db::Database* database) { db_ = database; }

  QString KeyName() const { return keyName_; }
  void setKeyName(const QString& keyName);
  qint64 IDs() const { return ids_; }
  void setIDs(qint64 id);
  // The base selection of `paths` rows; the list adds its own condition.
  db::Query SQL() const { return sql_; }
  void setSQL(const db::Query& base);
  int Enlistar() const { return enlistar_; }
  void setEnlistar(int enlistar);

  int RecordCount() const { return model_.rowCount(); }
  int SelCount() const { return model_.tickedCount(); }
  int ListIndex() const;
  QString Text() const;
  // Makes entry `index` current (-1: none), raising Click like a user's choice.
  void setListIndex(int index);
  bool Selected(int index) const;
  void setSelected(int index, bool ticked);
  const PathListModel& entries() const { return model_; }

  void CargarPaths(qint64 id, const QString& keyName);
  // Stores each path as a new row of theme `id` (when above 0) or of IDs,
  // reloads and makes the last entry current. Nothing is stored without a
  // theme. False when the rows could not be stored (the user is told).
  bool AddPaths(const QStringList& vec, qint64 id = 0);
  // Stores the folder as one folder entry of the theme and makes it current;
  // a folder the list holds already is only made current. False when it
  // could not be stored (the user is told).
  bool AddFolder(const QString& folder, qint64 id = 0);
  // Which entries RemovePaths removes.
  enum class Entries { Current = 0, Ticked = 1, All = 2 };
  // False when the rows could not be deleted (the user is told; the list
  // stays), or for Entries::Current without a current entry.
  bool RemovePaths(Entries cuales);
  void SelectFirst();
  // The selection menu a right or middle release pops up; its command
  // changes the ticks and raises no Click.
  SelectionMenu& selectionMenu() { return menu_; }
  void ReloadPaths();

 signals:
  void Click(const QString& filename, const QString& fullPath, qint64 imgId);
  void DblClick(const QString& filename, const QString& fullPath, qint64 imgId);
  void KeyUp(qint16 keyCode, qint16 shift);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void raiseClick();
  void raiseDblClick();
  void showMenu(const QPoint& globalPos);
  void reportNotSaved();
  void reportVanished(const QStringList& paths);
  void setCurrentQuietly(int row);
  QHash<qint64, QString> rowsFor(Entries cuales) const;
  bool removeRows(Entries cuales);

  ManagerContext& context_;
  db::Database* db_ = nullptr;
  db::Query sql_;
  int enlistar_ = 0;
  QString keyName_ = QStringLiteral("FILE");
  qint64 ids_ = 0;
  bool busy_ = false;  // no Click or DblClick while set
  PathListModel model_;
  QListView* ls_;
  SelectionMenu menu_;
  FolderCounts counts_;
};

}  // namespace qv::manager
