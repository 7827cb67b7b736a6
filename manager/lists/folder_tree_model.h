// The folder tree's model: first the places the user keeps files in (the
// home, a named folder such as the pictures folder, mounted volumes), then
// the file system's root; under each its folders, read when the view first
// needs them. Names are the file system's bytes as text (pathText), so a
// folder whose name is not UTF-8 is shown and opened like any other.
// Hidden folders are listed only on the way to a folder that is asked for.
// Folders deleted since they were read stay until the tree asks about them
// (highestVanished, relist); removing them is the tree's, which keeps the
// selection out of what it removes.
#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>
#include <QStyle>
#include <memory>
#include <vector>

namespace qv::manager {

class FolderTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  struct Place {
    QString folder;
    QStyle::StandardPixmap icon = QStyle::SP_DirIcon;
  };

  explicit FolderTreeModel(QObject* parent = nullptr);
  ~FolderTreeModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  // The places above the root, in this order; folders that are not there,
  // repeats and the root itself are left out.
  void setPlaces(const std::vector<Place>& places);
  // The root's row, below the places.
  QModelIndex rootIndex() const;

  // The folder's absolute path as text; "" for no folder (an invalid index).
  QString path(const QModelIndex& index) const;
  // The index of an absolute folder path, reached through the place that
  // holds it most closely and reading the folders on the way; invalid when
  // the path is not a folder.
  QModelIndex indexOf(const QString& folder);

  // The outermost of the folder and the folders it lies in that is gone;
  // invalid when the folder is still there.
  QModelIndex highestVanished(const QModelIndex& index) const;
  // Reads a folder's folders anew: new ones are added, and the ones that
  // are gone are answered for the caller to remove.
  QList<QPersistentModelIndex> relist(const QModelIndex& index);
  // True once after a folder's folders were first read: the opening that
  // read them need not read them again.
  bool takeJustRead(const QModelIndex& index);
  void remove(const QModelIndex& index);

 private:
  struct Node;
  Node* node(const QModelIndex& index) const;
  QModelIndex indexOf(const Node* n) const;
  void read(Node* n, const QModelIndex& at);
  Node* insertChild(Node* n, const QModelIndex& at, const QString& name);
  Node* childNamed(Node* n, const QModelIndex& at, const QString& name);
  Node* placeHolding(const QString& folder) const;

  std::unique_ptr<Node> top_;  // invisible: its children are the places and the root
  // The style's icons, made once: making one reads its picture files.
  mutable QHash<QStyle::StandardPixmap, QIcon> icons_;
};

}  // namespace qv::manager
