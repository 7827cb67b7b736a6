// An application-wide event filter that lives from the press to the
// release: it watches the mouse wherever the moves are delivered (the
// pressed control or a label it passes them on from).
#include "controls/window_drag.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace qv::controls {
namespace {

class WindowDrag : public QObject {
 public:
  explicit WindowDrag(QWidget* window)
      : QObject(window), window_(window), press_(QCursor::pos()), grip_(press_ - window->pos()) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    if (event->type() == QEvent::MouseButtonRelease) {
      finish();
    } else if (event->type() == QEvent::MouseMove) {
      const auto* move = static_cast<QMouseEvent*>(event);
      if (move->buttons() & Qt::LeftButton)
        follow(move->globalPosition().toPoint());
      else
        finish();
    }
    return false;
  }

 private:
  void follow(QPoint cursor) {
    if (!window_) return finish();
    if (!following_) {
      if ((cursor - press_).manhattanLength() < QApplication::startDragDistance()) return;
      QWindow* handle = window_->windowHandle();
      if (handle && handle->startSystemMove()) return finish();
      following_ = true;
    }
    window_->move(cursor - grip_);
  }

  void finish() {
    qApp->removeEventFilter(this);
    deleteLater();
  }

  QPointer<QWidget> window_;
  QPoint press_;
  QPoint grip_;  // the cursor's place relative to the window's corner
  bool following_ = false;
};

}  // namespace

void DragWindowFromPress(QWidget* window) {
  if (window) new WindowDrag(window);
}

}  // namespace qv::controls
