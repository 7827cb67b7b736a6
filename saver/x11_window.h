// Questions about a window of another program, asked of the X server: the
// preview and a hosted show live inside a window they do not own.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QSize>

#include <cstdint>
#include <functional>
#include <optional>

namespace qv::saver {

// The client size of the X window, or nothing when it does not exist (or no
// X server is at hand).
std::optional<QSize> ForeignWindowSize(uint64_t window);

// The root window of the screen the X window is on, or nothing.
std::optional<uint64_t> RootWindowOf(uint64_t window);

// Tells the size changes and the end of an X window of another program (or
// of the root window): this client listens to its structure events, beside
// whatever it listened to there before, and picks them from the events Qt's
// connection receives. Neither callback runs after this object goes.
class ForeignWindowWatch : public QAbstractNativeEventFilter {
 public:
  ForeignWindowWatch(uint64_t window, std::function<void(QSize)> resized, std::function<void()> gone);
  ~ForeignWindowWatch() override;
  ForeignWindowWatch(const ForeignWindowWatch&) = delete;
  ForeignWindowWatch& operator=(const ForeignWindowWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  uint64_t window_;
  QSize size_;
  std::function<void(QSize)> resized_;
  std::function<void()> gone_;
};

}  // namespace qv::saver
