// Decodes the next picture on a worker thread, so that loading it later on
// the user-interface thread only takes the finished result.
//
// One request is kept at a time: a new prepare() replaces a request still
// waiting and drops a finished result nobody took; a decode already under
// way runs to its end and its result is then dropped. The preparer going
// calls off a decode under way (decodePicture says how each codec stops).
// The worker runs at a lower priority than the user-interface thread, and
// its decodes pause between strips of rows (strip_pacer.h) until the picture
// is due: asked for by ready() or take() before it is done.
//
//   idle --prepare()--> queued --worker picks it--> decoding --decode ends--> done
//   done --take()--> idle          done/queued --prepare()--> queued (new request)
//   take() on a queued or decoding request for the same path waits for it.
#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/xshow/widget/picture_decoder.h"

namespace qv::xshow {

// The picture decoded for `target`, carrying the date the photo was taken
// when `withDate`: what the worker prepares, and what a picture not
// prepared is loaded as.
std::optional<DecodedPicture> decodeForShow(const QString& path, const DecodeTarget& target, bool withDate,
                                            const std::atomic<bool>* cancelled = nullptr);

class PicturePreparer {
 public:
  PicturePreparer();
  ~PicturePreparer();  // calls off a decode under way and ends the worker
  PicturePreparer(const PicturePreparer&) = delete;
  PicturePreparer& operator=(const PicturePreparer&) = delete;

  // Starts decoding `path` for `target` in the background, and reading the
  // date the photo was taken when `withDate`; never waits.
  void prepare(const QString& path, const DecodeTarget& target, bool withDate = false);

  // True when take(path, ...) would answer without waiting: `path` is
  // neither waiting nor being decoded.
  bool ready(const QString& path);

  // The prepared picture when `path` was prepared, decoded well and suits
  // `target`; waits when it is still being decoded. Nothing otherwise: the
  // caller then decodes on its own.
  std::optional<DecodedPicture> take(const QString& path, const DecodeTarget& target);

 private:
  struct Request {
    QString path;
    DecodeTarget target;
    bool withDate = false;
  };
  void run();
  bool settled(const QString& path) const;  // with mutex_ held
  bool settledOrDue(const QString& path);   // with mutex_ held; marks a picture asked for too early as due

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Request> queued_;
  std::optional<QString> decoding_;
  std::optional<QString> donePath_;
  std::optional<DecodedPicture> done_;
  bool quit_ = false;
  std::atomic<bool> cancelled_{false};  // set once, when the preparer goes
  std::atomic<bool> due_{false};        // the picture in the works is asked for: no more pauses
  std::thread worker_;  // declared last: starts once the state above exists
};

}  // namespace qv::xshow
