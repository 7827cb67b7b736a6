// The inhibitions the idle starter holds for others while it serves
// org.freedesktop.ScreenSaver itself: a cookie per Inhibit call, released
// by UnInhibit from the same sender only, and all of a sender's gone when
// it leaves the bus. No bus here, so tests drive it directly.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace qv::idle {

class InhibitBook {
 public:
  // A new cookie for the sender's inhibition; never 0.
  uint32_t inhibit(const std::string& sender, const std::string& application, const std::string& reason);
  // Releases the cookie when the sender holds it; false otherwise.
  bool uninhibit(const std::string& sender, uint32_t cookie);
  // Releases every inhibition the sender holds.
  void senderLeft(const std::string& sender);
  bool empty() const { return held_.empty(); }
  // Whether the sender still holds any inhibition.
  bool holds(const std::string& sender) const;
  // "application (reason)" of one inhibition, for the log; empty when none.
  std::string anyHolder() const;

 private:
  struct Inhibition {
    std::string sender, application, reason;
  };
  std::map<uint32_t, Inhibition> held_;
  uint32_t lastCookie_ = 0;
};

}  // namespace qv::idle
