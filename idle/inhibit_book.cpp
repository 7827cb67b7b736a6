// Cookies of inhibitions, per sender.
#include "idle/inhibit_book.h"

#include <algorithm>

namespace qv::idle {

uint32_t InhibitBook::inhibit(const std::string& sender, const std::string& application, const std::string& reason) {
  // Cookies count up from the last one. The loop skips 0 and any cookie still held, so a wrapped
  // counter never hands out a live cookie twice. Example: with 1 and 2 held and lastCookie_ at
  // 4294967295, the increment wraps to 0, then 1 and 2 are skipped, and 3 is returned.
  do {
    ++lastCookie_;
  } while (lastCookie_ == 0 || held_.count(lastCookie_));
  held_[lastCookie_] = {sender, application, reason};
  return lastCookie_;
}

bool InhibitBook::uninhibit(const std::string& sender, uint32_t cookie) {
  const auto found = held_.find(cookie);
  // A cookie held by another sender is refused just like an unknown one, so no client can release
  // another's inhibition.
  if (found == held_.end() || found->second.sender != sender) return false;
  held_.erase(found);
  return true;
}

void InhibitBook::senderLeft(const std::string& sender) {
  std::erase_if(held_, [&](const auto& entry) { return entry.second.sender == sender; });
}

bool InhibitBook::holds(const std::string& sender) const {
  return std::any_of(held_.begin(), held_.end(), [&](const auto& entry) { return entry.second.sender == sender; });
}

std::string InhibitBook::anyHolder() const {
  if (held_.empty()) return {};
  // The map is ordered by cookie, so the one reported is the inhibition with the lowest cookie.
  const Inhibition& first = held_.begin()->second;
  return first.application + " (" + first.reason + ")";
}

}  // namespace qv::idle
