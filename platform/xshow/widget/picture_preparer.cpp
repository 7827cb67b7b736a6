// The worker thread of PicturePreparer and the hand-over of its result.
#include "platform/xshow/widget/picture_preparer.h"

#include <sys/resource.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/xshow/widget/photo_date.h"
#include "platform/xshow/widget/strip_pacer.h"

namespace qv::xshow {
namespace {

// A decode's working pictures (tens of megabytes) are freed but kept by the
// allocator for the thread's next one; handed back to the system at once,
// a long show's memory stays at what it shows.
void releaseFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// The next picture can wait a little; the frame being drawn cannot. On
// Linux a thread's nice value is its own, so this leaves the UI thread as
// it is and lets it take the processor first when both want it; the
// decoders pause between strips on this thread (strip_pacer.h).
void yieldToTheScreen(const std::atomic<bool>* due) {
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  DecodeInBackground(due);
}

}  // namespace

std::optional<DecodedPicture> decodeForShow(const QString& path, const DecodeTarget& target, bool withDate,
                                            const std::atomic<bool>* cancelled) {
  std::optional<DecodedPicture> picture = decodePicture(path, target, cancelled);
  if (picture && withDate) picture->taken = PhotoTakenDate(path);
  return picture;
}

PicturePreparer::PicturePreparer() : worker_([this] { run(); }) {}

PicturePreparer::~PicturePreparer() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  cancelled_ = true;
  changed_.notify_all();
  worker_.join();
}

void PicturePreparer::prepare(const QString& path, const DecodeTarget& target, bool withDate) {
  {
    std::lock_guard lock(mutex_);
    queued_ = Request{path, target, withDate};
    donePath_.reset();
    done_.reset();
  }
  changed_.notify_all();
}

bool PicturePreparer::settled(const QString& path) const {
  return !(queued_ && queued_->path == path) && decoding_ != path;
}

bool PicturePreparer::ready(const QString& path) {
  std::lock_guard lock(mutex_);
  return settledOrDue(path);
}

bool PicturePreparer::settledOrDue(const QString& path) {
  if (settled(path)) return true;
  due_ = true;
  return false;
}

std::optional<DecodedPicture> PicturePreparer::take(const QString& path,
                                                    const DecodeTarget& target) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return settledOrDue(path); });
  if (donePath_ != path || !done_ || !done_->suits(target)) return std::nullopt;
  std::optional<DecodedPicture> out = std::move(done_);
  done_.reset();
  donePath_.reset();
  return out;
}

void PicturePreparer::run() {
  yieldToTheScreen(&due_);
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || queued_; });
    if (quit_) return;
    const Request request = std::move(*queued_);
    queued_.reset();
    decoding_ = request.path;
    lock.unlock();
    std::optional<DecodedPicture> result =
        decodeForShow(request.path, request.target, request.withDate, &cancelled_);
    releaseFreeMemory();
    lock.lock();
    decoding_.reset();
    due_ = false;
    // A newer request makes this result stale: it would only hold memory.
    if (!queued_) {
      donePath_ = request.path;
      done_ = std::move(result);
    }
    changed_.notify_all();
  }
}

}  // namespace qv::xshow
