// The path list's entries as a Qt list model with tick boxes.
#include "manager/lists/path_list_model.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <algorithm>

#include "controls/plain_tooltips.h"
#include "platform/system/path_text.h"

namespace qv::manager {
namespace {

QString FolderText(const PathEntry& e) {
  const QString count = e.pictures < 0 ? QStringLiteral("\u2026") : QString::number(e.pictures);
  return QStringLiteral("%1 (%2)").arg(sys::pathShown(e.text), count);
}

QIcon FolderIcon() {
  static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
  return icon;
}

}  // namespace

// Only the invisible root has rows; a valid parent gets 0, so a view never treats an entry as
// having children.
int PathListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(entries_.size());
}

// Null for any row outside the vector, including the -1 of an invalid index; the pointer lasts
// only until entries_ is next replaced.
const PathEntry* PathListModel::entry(int row) const {
  return row >= 0 && row < int(entries_.size()) ? &entries_[size_t(row)] : nullptr;
}

QVariant PathListModel::data(const QModelIndex& index, int role) const {
  const PathEntry* e = entry(index.row());
  if (!e) return {};
  // A folder shows its count after the path, as "name (12)", or "name (…)" while pictures is still
  // below 0.
  if (role == Qt::DisplayRole) return e->folder ? FolderText(*e) : sys::pathShown(e->text);
  // The icon is built on first use and shared by every folder row, so only folders carry a
  // decoration.
  if (role == Qt::DecorationRole && e->folder) return FolderIcon();
  if (role == Qt::CheckStateRole) return e->ticked ? Qt::Checked : Qt::Unchecked;
  // The view hands this straight to Qt's tool tip: a path, never markup.
  if (role == Qt::ToolTipRole) return controls::PlainToolTip(sys::pathShown(e->fullPath));
  return {};
}

// Only tick changes are accepted, and they go through setTicked so that views hear of the change.
bool PathListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !entry(index.row())) return false;
  setTicked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags PathListModel::flags(const QModelIndex& index) const {
  // Rows are checkable and selectable but not editable; rows out of range get no flags at all.
  if (!entry(index.row())) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void PathListModel::replaceAll(std::vector<PathEntry> entries) {
  // One reset instead of row-by-row inserts, so a view lays the list out once however long it is.
  beginResetModel();
  entries_ = std::move(entries);
  endResetModel();
}

void PathListModel::removeImgIds(const QSet<qint64>& imgIds) {
  // An empty set returns early, so the view is not reset for nothing.
  if (imgIds.isEmpty()) return;
  std::vector<PathEntry> kept;
  kept.reserve(entries_.size());
  // Kept entries keep their order and their ticks.
  std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(kept),
               [&](const PathEntry& e) { return !imgIds.contains(e.imgId); });
  replaceAll(std::move(kept));
}

void PathListModel::setTicked(int row, bool ticked) {
  // Out-of-range rows are ignored; only the check state is reported as changed.
  if (!entry(row)) return;
  entries_[size_t(row)].ticked = ticked;
  const QModelIndex at = index(row);
  emit dataChanged(at, at, {Qt::CheckStateRole});
}

void PathListModel::retick(const std::function<bool(const PathEntry&)>& rule) {
  for (PathEntry& e : entries_) e.ticked = rule(e);
  // One dataChanged signal spans every row; an empty list is skipped because index(-1) would be
  // invalid.
  if (!entries_.empty()) emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
}

void PathListModel::setFolderCount(const QString& folder, int pictures, const QString& first) {
  for (size_t row = 0; row < entries_.size(); ++row) {
    PathEntry& e = entries_[row];
    // Every folder entry whose full path matches exactly is updated, so duplicates all get the
    // count.
    if (!e.folder || e.fullPath != folder) continue;
    e.pictures = pictures;
    e.firstPicture = first;
    const QModelIndex at = index(int(row));
    emit dataChanged(at, at, {Qt::DisplayRole});
  }
}

int PathListModel::tickedCount() const {
  return int(std::count_if(entries_.begin(), entries_.end(), [](const PathEntry& e) { return e.ticked; }));
}

}  // namespace qv::manager
