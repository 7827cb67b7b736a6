// The outline as the window's mask and, where the platform does not shape
// windows by their mask, the cover that clears the rest.
#include "controls/window_shape.h"

#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

namespace qv::controls {
namespace {

// The platforms whose windows show only their mask: X's, and Qt's offscreen
// one, which draws like it.
bool PlatformShapesWindows() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

const QString kCoverName = QStringLiteral("qv_cut_away");

// Over the whole window, above its controls, taking no input: clears every
// pixel outside the outline to transparent.
class CutAway : public QWidget {
 public:
  explicit CutAway(QWidget* window) : QWidget(window) {
    setObjectName(kCoverName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }
  void cut(const QRegion& outline) {
    outside_ = QRegion(parentWidget()->rect()) - outline;
    setGeometry(parentWidget()->rect());
    raise();
    show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRect& rect : outside_) painter.fillRect(rect, Qt::transparent);
  }

 private:
  QRegion outside_;
};

}  // namespace

void ShapeWindow(QWidget* window, const QRegion& outline) {
  if (!window) return;
  window->setMask(outline);
  if (PlatformShapesWindows()) return;
  window->setAttribute(Qt::WA_TranslucentBackground);
  // The cover is known by its name: it declares no class of its own to Qt.
  auto* cover = static_cast<CutAway*>(window->findChild<QWidget*>(kCoverName, Qt::FindDirectChildrenOnly));
  if (!cover) cover = new CutAway(window);
  cover->cut(outline);
}

}  // namespace qv::controls
