// The counting thread and its hand-overs.
#include "manager/lists/folder_counts.h"

#include "platform/system/picture_walk.h"

namespace qv::manager {

void FolderCounts::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  stop_ = false;
}

void FolderCounts::Count(QStringList folders) {
  Stop();
  if (folders.isEmpty()) return;
  thread_ = std::thread([this, folders = std::move(folders)] {
    for (const QString& folder : folders) {
      int pictures = 0;
      QString first;
      const bool whole = sys::WalkPictures(
          folder,
          [&](const QString& picture) {
            if (pictures++ == 0) first = picture;
            return true;
          },
          &stop_);
      if (!whole) return;
      QMetaObject::invokeMethod(this, [this, folder, pictures, first] { counted_(folder, pictures, first); },
                                Qt::QueuedConnection);
    }
  });
}

}  // namespace qv::manager
