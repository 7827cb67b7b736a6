// The walker thread and its hand-overs to the owner's thread.
#include "saver/folder_walk.h"

#include <algorithm>

#include "platform/system/picture_walk.h"

namespace qv::saver {

FolderWalk::FolderWalk(Found found, std::function<void()> ended)
    : found_(std::move(found)), ended_(std::move(ended)) {}

// Hand-overs still queued go with the object: Qt drops the events of a
// QObject that is deleted.
FolderWalk::~FolderWalk() {
  // The walk loop checks the stop flag, and WalkPictures receives it too; the join makes sure Walk
  // no longer uses this object once it is destroyed.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void FolderWalk::Start(std::vector<QString> folders) {
  // Start works only once. A second call is ignored, even one made after the walk is done.
  if (stage_ != Stage::Idle) return;
  stage_ = Stage::Walking;
  thread_ = std::thread([this, folders = std::move(folders)] { Walk(folders); });
}

void FolderWalk::Walk(const std::vector<QString>& folders) {
  // The batch size carries over from one folder to the next. The sizes run 1, 2, 4, ... 2048, so
  // the first twelve hand-overs carry 4095 pictures, and every later full batch holds 4096.
  size_t batchSize = 1;
  for (size_t folder = 0; folder < folders.size() && !stop_; ++folder) {
    std::vector<QString> batch;
    sys::WalkPictures(folders[folder], [&](const QString& picture) {
      batch.push_back(picture);
      if (batch.size() >= batchSize) {
        HandOver(folder, std::move(batch));
        batch = {};
        batchSize = std::min(batchSize * 2, kLargestBatch);
      }
      // Returning true asks WalkPictures to keep going; only the stop flag cuts the walk short.
      return true;
    }, &stop_);
    // The remainder, smaller than the current batch size, is handed over when its folder ends, so
    // a batch never spans two folders.
    if (!batch.empty()) HandOver(folder, std::move(batch));
  }
  // This is queued after every hand-over from the same thread, so `ended` follows the last
  // `found`. It is still queued when the walk was stopped, and stage_ changes only on the owner's
  // thread.
  QMetaObject::invokeMethod(this, [this] {
    stage_ = Stage::Done;
    if (ended_) ended_();
  }, Qt::QueuedConnection);
}

void FolderWalk::HandOver(size_t folder, std::vector<QString> pictures) {
  QMetaObject::invokeMethod(this, [this, folder, pictures = std::move(pictures)]() mutable {
    if (found_) found_(folder, std::move(pictures));
  }, Qt::QueuedConnection);
}

}  // namespace qv::saver
