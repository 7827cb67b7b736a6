// An event filter on the pressed control that moves the window by the
// mouse's travel and removes itself on release.
#include "controls/window_drag.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace qv::controls {
namespace {

class MouseFollower : public QObject {
 public:
  MouseFollower(QWidget* pressed, QWidget* window)
      : QObject(pressed), window_(window), grip_(QCursor::pos() - window->pos()) {
    pressed->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      const auto* move = static_cast<QMouseEvent*>(event);
      if (window_ && (move->buttons() & Qt::LeftButton)) window_->move(move->globalPosition().toPoint() - grip_);
      return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  QPoint grip_;  // the cursor's place relative to the window's corner
};

}  // namespace

void FollowMouseUntilRelease(QWidget* pressed, QWidget* window) {
  if (!pressed || !window) return;
  new MouseFollower(pressed, window);
}

}  // namespace qv::controls
