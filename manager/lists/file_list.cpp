// Listing a folder by pattern.
#include "manager/lists/file_list.h"

#include <QSet>

#include "platform/system/files.h"

namespace qv::manager {

void FileList::setPath(const QString& folder) {
  path_ = folder;
  refresh();
}

void FileList::setPattern(const QString& pattern) {
  pattern_ = pattern;
  refresh();
}

QString FileList::FullPath(const QString& name) const {
  return path_.endsWith(QLatin1Char('/')) ? path_ + name : path_ + QLatin1Char('/') + name;
}

QStringList FileList::Vanished(const QStringList& names) const {
  if (names.isEmpty() || !sys::folderExists(path_)) return names;
  const QStringList now = listing();
  const QSet<QString> present(now.begin(), now.end());
  QStringList gone;
  for (const QString& name : names)
    if (!present.contains(name)) gone << name;
  return gone;
}

QStringList FileList::listing() const {
  if (path_.isEmpty()) return {};
  return sys::listFiles(path_, pattern_.split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

void FileList::refresh() { names_ = listing(); }

}  // namespace qv::manager
