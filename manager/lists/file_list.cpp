// Listing a folder by pattern.
#include "manager/lists/file_list.h"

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

void FileList::refresh() {
  names_.clear();
  if (path_.isEmpty()) return;
  names_ = sys::listFiles(path_, pattern_.split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

}  // namespace qv::manager
