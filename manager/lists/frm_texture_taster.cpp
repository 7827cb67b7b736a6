// The texture taster: composes the texture over the window with the show's
// own background composition and paints the result.
#include "manager/lists/frm_texture_taster.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "controls/window_keys.h"
#include "platform/xshow/widget/picture_decoder.h"

namespace qv::manager {

FrmTextureTaster::FrmTextureTaster(const QString& caption, const QIcon& icon) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setWindowTitle(caption);
  setWindowIcon(icon);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  controls::CloseOnEscape(this);
}

void FrmTextureTaster::Iniciar(const QImage& Imagen, int Estilo) {
  texture_ = xshow::ImageFromQImage(Imagen);
  placement_ = Estilo;
  if (!shown_) {
    // The whole screen also where no window manager maximises.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    showMaximized();
    shown_ = true;
  }
  draw();
}

// Lays the texture over a black surface of the window's size; a placement
// the show does not know leaves the surface as it was.
void FrmTextureTaster::draw() {
  const std::optional<xshow::BackgroundPlacement> placement = xshow::TexturePlacement(placement_);
  if (!placement) return;
  xshow::Scene scene;
  scene.backgroundPicture = &texture_;
  scene.placement = *placement;
  xshow::composeScene(scene, width(), height(), composed_);
  update();
}

QImage FrmTextureTaster::Surface() const {
  return QImage(reinterpret_cast<const uchar*>(composed_.data()), composed_.width, composed_.height,
                qsizetype(composed_.width) * 4, QImage::Format_RGB32);
}

void FrmTextureTaster::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.drawImage(0, 0, Surface());
}

void FrmTextureTaster::resizeEvent(QResizeEvent*) {
  if (shown_) draw();
}

void FrmTextureTaster::closeEvent(QCloseEvent* event) {
  emit unloaded();
  event->accept();
}

}  // namespace qv::manager
