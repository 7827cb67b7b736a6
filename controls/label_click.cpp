// The label's watcher lives as its child, so it goes with the label.
#include "controls/label_click.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace qv::controls {
namespace {

// Watches one label for a finished left click and clicks the box then; as the label's child it is
// deleted with the label.
class LabelClick : public QObject {
 public:
  LabelClick(QLabel* label, QAbstractButton* box) : QObject(label), label_(label), box_(box) {
    label->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // It answers false in every case, so the label still receives each event as usual.
    if (watched != label_ || event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The release position is in the label's own coordinates, so rect() tells whether the pointer
    // is still over it.
    if (mouse->button() == Qt::LeftButton && label_->rect().contains(mouse->position().toPoint()) && box_)
      box_->click();
    return false;
  }

 private:
  QLabel* label_;
  // Becomes null if the box is destroyed first, and then a click on the label does nothing.
  QPointer<QAbstractButton> box_;
};

}  // namespace

void ClickBoxOnLabelClick(QLabel* label, QAbstractButton* box) {
  // With a null label or box nothing is watched.
  if (label && box) new LabelClick(label, box);
}

}  // namespace qv::controls
