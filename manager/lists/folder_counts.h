// How many pictures each folder entry of a list holds, and its first
// picture, counted by a thread of its own (the same walk the show makes), so
// a list of folders of many thousand photos loads as fast as any list. Each
// result reaches the owner's thread as `counted`, between its other events.
//
//   idle --Count(folders)--> counting --each folder: `counted`--> counting --> idle
//   counting --Count() again / ~FolderCounts()--> the walk stopped, its thread joined
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <thread>

namespace qv::manager {

class FolderCounts : public QObject {
 public:
  // counted(folder, pictures, first picture or "").
  using Counted = std::function<void(const QString& folder, int pictures, const QString& first)>;

  explicit FolderCounts(Counted counted) : counted_(std::move(counted)) {}
  ~FolderCounts() override { Stop(); }
  FolderCounts(const FolderCounts&) = delete;
  FolderCounts& operator=(const FolderCounts&) = delete;

  // Counts these folders, one after another, instead of any still counted.
  void Count(QStringList folders);

 private:
  void Stop();

  Counted counted_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace qv::manager
