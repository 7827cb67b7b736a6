// The folder tree's model: one node per folder, read on demand.
#include "manager/lists/folder_tree_model.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStyle>
#include <algorithm>

#include "platform/system/files.h"
#include "platform/system/path_text.h"

namespace qv::manager {

struct FolderTreeModel::Node {
  QString name;
  QString path;
  Node* parent = nullptr;
  bool read = false;
  std::vector<std::unique_ptr<Node>> children;

  int row() const {
    const auto& siblings = parent->children;
    const auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    return int(at - siblings.begin());
  }
};

namespace {

QString childPath(const QString& folder, const QString& name) {
  return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

bool before(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

}  // namespace

FolderTreeModel::FolderTreeModel(QObject* parent) : QAbstractItemModel(parent), root_(std::make_unique<Node>()) {
  root_->path = QStringLiteral("/");
}

FolderTreeModel::~FolderTreeModel() = default;

FolderTreeModel::Node* FolderTreeModel::node(const QModelIndex& index) const {
  return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_.get();
}

QModelIndex FolderTreeModel::indexOf(const Node* n) const {
  return n == root_.get() ? QModelIndex() : createIndex(n->row(), 0, n);
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
  const Node* n = node(parent);
  if (column != 0 || row < 0 || row >= int(n->children.size())) return {};
  return createIndex(row, 0, n->children[size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
  const Node* n = node(child);
  return n == root_.get() || !n->parent ? QModelIndex() : indexOf(n->parent);
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const { return int(node(parent)->children.size()); }

int FolderTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return sys::pathShown(node(index)->name);
  if (role == Qt::DecorationRole) return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
  return {};
}

// A folder not read yet may hold folders: the view shows it as one that opens.
bool FolderTreeModel::hasChildren(const QModelIndex& parent) const {
  const Node* n = node(parent);
  return !n->read || !n->children.empty();
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const { return !node(parent)->read; }

void FolderTreeModel::fetchMore(const QModelIndex& parent) { read(node(parent), parent); }

void FolderTreeModel::read(Node* n, const QModelIndex& at) {
  if (n->read) return;
  n->read = true;
  const QStringList names = sys::listFolders(n->path);
  if (names.isEmpty()) return;
  beginInsertRows(at, int(n->children.size()), int(n->children.size() + size_t(names.size())) - 1);
  for (const QString& name : names) {
    auto child = std::make_unique<Node>();
    child->name = name;
    child->path = childPath(n->path, name);
    child->parent = n;
    n->children.push_back(std::move(child));
  }
  endInsertRows();
}

// The child of n named `name`, added in its place when it is a folder the
// listing leaves out (a hidden one); null when there is no such folder.
FolderTreeModel::Node* FolderTreeModel::childNamed(Node* n, const QModelIndex& at, const QString& name) {
  read(n, at);
  auto& children = n->children;
  const auto found = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c->name == name; });
  if (found != children.end()) return found->get();
  const QString path = childPath(n->path, name);
  if (!sys::folderExists(path)) return nullptr;
  const auto place = std::find_if(children.begin(), children.end(), [&](const auto& c) { return before(name, c->name); });
  const int row = int(place - children.begin());
  beginInsertRows(at, row, row);
  auto child = std::make_unique<Node>();
  child->name = name;
  child->path = path;
  child->parent = n;
  Node* added = children.insert(place, std::move(child))->get();
  endInsertRows();
  return added;
}

QString FolderTreeModel::path(const QModelIndex& index) const { return node(index)->path; }

QModelIndex FolderTreeModel::indexOf(const QString& folder) {
  if (!folder.startsWith(u'/') || !sys::folderExists(folder)) return {};
  Node* n = root_.get();
  QModelIndex at;
  for (const QString& name : QDir::cleanPath(folder).split(u'/', Qt::SkipEmptyParts)) {
    n = childNamed(n, at, name);
    if (!n) return {};
    at = indexOf(n);
  }
  return at;
}

}  // namespace qv::manager
