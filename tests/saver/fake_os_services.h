// OS services of a machine of the "95" family (or any other), answering the
// password prompt as the test decides.
#pragma once

#include "platform/system/os.h"

namespace qv::saver::testing {

class FakeOsServices : public sys::OsServices {
 public:
  explicit FakeOsServices(int platformId) : platformId_(platformId) { sys::setOsServices(this); }
  ~FakeOsServices() override { sys::setOsServices(nullptr); }

  int platformId() const override { return platformId_; }
  std::optional<bool> verifyScreenSavePassword(uint64_t) override {
    ++prompts;
    return answer;
  }
  bool changeScreenSavePassword(uint64_t) override { return false; }

  std::optional<bool> answer = false;
  int prompts = 0;

 private:
  int platformId_;
};

}  // namespace qv::saver::testing
