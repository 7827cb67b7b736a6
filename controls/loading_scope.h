// The Loading discipline: while the program itself fills controls (loading a
// theme, translating, selecting an item) the window's Loading flag is set
// and the named controls emit no signals, so no handler that writes to the
// database runs. Handlers write only on a user's action.
#pragma once

#include <QObject>
#include <QSignalBlocker>

#include <initializer_list>
#include <memory>
#include <vector>

namespace qv::controls {

class LoadingScope {
 public:
  LoadingScope(bool& loading, std::initializer_list<QObject*> quiet = {}) : loading_(loading), was_(loading) {
    loading_ = true;
    for (QObject* o : quiet)
      if (o) blockers_.push_back(std::make_unique<QSignalBlocker>(o));
  }
  ~LoadingScope() { loading_ = was_; }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;

 private:
  bool& loading_;
  bool was_;
  std::vector<std::unique_ptr<QSignalBlocker>> blockers_;
};

}  // namespace qv::controls
