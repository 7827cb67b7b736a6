// A named mutex with the semantics the programs rely on: creating it tells
// whether another live process already held the same name. Names are per
// user and per machine folder; a name is released when every process that
// holds it has ended, however it ended.
#pragma once

#include <string>

namespace qv::sys {

class NamedMutex {
 public:
  // Held: newcomers to the name wait until endDecision() (or the end of
  // this object), so that what the holder does on the answer (writing a
  // mark, say) is done before anyone else gets an answer.
  enum class Decision { Released, Held };

  explicit NamedMutex(const std::string& name, Decision decision = Decision::Released);
  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // Another holder of this name was alive when this one was created.
  bool alreadyExisted() const { return alreadyExisted_; }
  // The name could be taken at all (its lock file could be opened in the
  // machine folder or in the second folder).
  bool valid() const { return fd_ >= 0; }
  // Lets newcomers have their answer.
  void endDecision();

  // True when a live process holds the name now. Only looks: the name is
  // neither taken nor created, and a newcomer taking it at the same moment
  // is not misled.
  static bool isHeld(const std::string& name);

  // The name's lock files are the stem followed by names::kMutexGuardSuffix
  // and names::kMutexHoldSuffix. The stem of a name's start is the start of
  // the stems of the names that go on from it.
  static std::string fileStem(const std::string& name);

 private:
  int fd_ = -1;
  int guard_ = -1;  // the guard, while the decision is held
  bool alreadyExisted_ = false;
};

}  // namespace qv::sys
