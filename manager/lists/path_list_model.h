// The entries of a path list: displayed text, full path, ImgID and tick,
// held in one vector and shown by a list view (a list of thousands of
// pictures is filled in one model reset, not row by row). A folder entry
// shows the folder icon and, once counted, its number of pictures:
// "Vacaciones (1234)", "Vacaciones (…)" while counting.
#pragma once

#include <QAbstractListModel>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

namespace qv::manager {

struct PathEntry {
  QString text;      // file name or full path, as the list shows it
  QString fullPath;
  qint64 imgId = 0;
  bool ticked = false;
  bool folder = false;   // a folder entry: shown with the folder mark and its count
  int pictures = -1;     // a folder's pictures, -1 while they are counted
  QString firstPicture;  // a folder's first picture, once counted ("" for none)
};

class PathListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  const std::vector<PathEntry>& entries() const { return entries_; }
  const PathEntry* entry(int row) const;

  void replaceAll(std::vector<PathEntry> entries);
  // Removes the entries whose ImgID is listed.
  void removeImgIds(const QSet<qint64>& imgIds);
  void setTicked(int row, bool ticked);
  // What the count found in a folder, for every entry of that folder.
  void setFolderCount(const QString& folder, int pictures, const QString& first);
  // Changes every tick at once: `rule` gives an entry's new tick.
  void retick(const std::function<bool(const PathEntry&)>& rule);
  int tickedCount() const;

 private:
  std::vector<PathEntry> entries_;
};

}  // namespace qv::manager
