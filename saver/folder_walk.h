// The walk of a theme's folder entries while the show runs. A thread of its
// own walks the folders one after another (WalkPictures) and hands what it
// finds to the owner's thread in batches: the first picture at once, so the
// show can begin with it, then batches that double in size up to
// kLargestBatch, so a folder of a hundred thousand photos reaches the show
// in a few dozen hand-overs. The owner's callbacks run on its own thread,
// between its other events.
//
//   idle --Start()--> walking --each batch: `found`--> walking
//   walking --every folder walked: `ended`--> done
//   walking --~FolderWalk() (stop flag, thread joined)--> gone; no callback after
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace qv::saver {

class FolderWalk : public QObject {
 public:
  static constexpr size_t kLargestBatch = 4096;

  // found(folder, pictures): pictures of folders[folder], in walk order.
  using Found = std::function<void(size_t folder, std::vector<QString> pictures)>;

  FolderWalk(Found found, std::function<void()> ended);
  ~FolderWalk() override;
  FolderWalk(const FolderWalk&) = delete;
  FolderWalk& operator=(const FolderWalk&) = delete;

  void Start(std::vector<QString> folders);
  bool walking() const { return stage_ == Stage::Walking; }

 private:
  enum class Stage { Idle, Walking, Done };

  void Walk(const std::vector<QString>& folders);
  void HandOver(size_t folder, std::vector<QString> pictures);

  Found found_;
  std::function<void()> ended_;
  Stage stage_ = Stage::Idle;  // the owner's thread's view
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace qv::saver
