// A tree view over the user's places and the file system's folders.
#include "manager/lists/folder_tree.h"

#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeView>

#include "manager/lists/folder_tree_model.h"
#include "platform/system/files.h"

namespace qv::manager {
namespace {

// True when `index` is `ancestor` or lies below it.
bool within(QModelIndex index, const QModelIndex& ancestor) {
  for (; index.isValid(); index = index.parent())
    if (index == ancestor) return true;
  return false;
}

}  // namespace

FolderTree::FolderTree(QWidget* parent)
    : QWidget(parent), model_(new FolderTreeModel(this)), view_(new QTreeView(this)) {
  view_->setModel(model_);
  view_->header()->hide();
  view_->viewport()->installEventFilter(this);
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (current.isValid() && !dropIfVanished(current)) select(model_->path(current));
  });
  connect(view_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    if (!dropIfVanished(index) && !model_->takeJustRead(index)) relist(index);
  });
  connect(view_, &QTreeView::clicked, this, [this] {
    if (pressedOnSelected_) Refresh();
  });
}

void FolderTree::ShowUserPlaces(sys::UserFolder which) {
  std::vector<FolderTreeModel::Place> places{{sys::homeFolder(), QStyle::SP_DirHomeIcon},
                                             {sys::userFolder(which), QStyle::SP_DirIcon}};
  for (const QString& volume : sys::mountedUserVolumes()) places.push_back({volume, QStyle::SP_DriveHDIcon});
  model_->setPlaces(places);
  selected_.clear();
}

bool FolderTree::setSelectedFolder(const QString& folder) {
  if (!sys::folderExists(folder)) return false;
  const QString absolute = QDir::cleanPath(folder.startsWith(u'/') ? folder : QDir::currentPath() + u'/' + folder);
  const QModelIndex index = model_->indexOf(absolute);
  if (!index.isValid()) return false;
  view_->setCurrentIndex(index);
  view_->expand(index);  // its own folders in view too
  view_->scrollTo(index, QAbstractItemView::PositionAtCenter);
  select(absolute);
  return true;
}

void FolderTree::Refresh() {
  const QModelIndex current = view_->currentIndex();
  if (!current.isValid() || dropIfVanished(current)) return;
  relist(current);
  emit FolderChanged(selected_);
}

void FolderTree::select(const QString& folder) {
  if (folder.isEmpty() || folder == selected_) return;
  selected_ = folder;
  emit FolderChanged(folder);
}

// Removes the outermost folder gone on the way to `index`; true when there was one.
bool FolderTree::dropIfVanished(const QModelIndex& index) {
  const QModelIndex gone = model_->highestVanished(index);
  if (!gone.isValid()) return false;
  drop(gone);
  return true;
}

// The selection leaves a folder before it is removed: its parent, or the
// root for a place that is gone, becomes selected.
void FolderTree::drop(const QModelIndex& gone) {
  if (within(view_->currentIndex(), gone))
    view_->setCurrentIndex(gone.parent().isValid() ? gone.parent() : model_->rootIndex());
  model_->remove(gone);
}

void FolderTree::relist(const QModelIndex& index) {
  for (const QPersistentModelIndex& gone : model_->relist(index)) drop(gone);
}

void FolderTree::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_->setGeometry(rect());
}

// Whether a click lands on the folder already selected is known only
// before the view handles the press.
bool FolderTree::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const QModelIndex at = view_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    pressedOnSelected_ = at.isValid() && at == view_->currentIndex();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv::manager
