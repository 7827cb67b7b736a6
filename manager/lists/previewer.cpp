// The previewer control: three labels (the shown picture, a hidden one that
// measures, a hidden one with the logo) on a black box. Files are opened
// only when they are regular files, so a FIFO or device never blocks it.
#include "manager/lists/previewer.h"

#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>

#include <unistd.h>

#include <optional>

#include "controls/plain_tooltips.h"
#include "controls/varios.h"
#include "manager/lists/image_info.h"
#include "manager/lists/picture_fit.h"
#include "platform/system/path_text.h"
#include "platform/xshow/widget/input_codes.h"

namespace qv::manager {
namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, bool scaled) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setScaledContents(scaled);
  label->hide();
  return label;
}

}  // namespace

Previewer::Previewer(const QString& installFolder, QWidget* parent)
    : QWidget(parent),
      Pic(MakeLabel(this, "Pic", true)),
      ImgTemp(MakeLabel(this, "ImgTemp", false)),
      Img_Logo(MakeLabel(this, "Img_Logo", false)) {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  // The logo is a file the installation ships; its name matches without regard to case.
  const QString logo = ShortPath(installFolder + QLatin1String(kPreviewerLogoFile));
  Img_Logo->setPixmap(QPixmap::fromImage(ReadPictureFile(logo).value_or(QImage())));
  // The tool tip is the shown file's path: plain text, never markup.
  controls::ShowToolTipsAsPlainText();
  Pic->setMouseTracking(true);
  Pic->installEventFilter(this);
  Pic->show();
  LimpiarImagen();
}

bool Previewer::LoadPic(const QString& Path) {
  const std::optional<QImage> picture = ReadPictureFile(Path);
  if (!picture) return false;
  path_ = Path;
  Show(*picture, Path);
  return true;
}

void Previewer::LoadImage(const QImage& Imagen) { Show(Imagen, QString()); }

void Previewer::ShowImagen(bool Bool_Visible) { Pic->setVisible(Bool_Visible); }

QString Previewer::GetSize(int32_t Estilo) const { return SizeText(natural_, Estilo); }

void Previewer::LimpiarImagen() {
  path_.clear();
  Show(Img_Logo->pixmap().toImage(), QString());
}

void Previewer::Show(const QImage& picture, const QString& toolTip) {
  shown_ = picture;
  Pic->setPixmap(QPixmap::fromImage(picture));
  Pic->setToolTip(toolTip);
  Refit();
}

void Previewer::Refit() {
  ImgTemp->setPixmap(Pic->pixmap());
  ImgTemp->resize(ImgTemp->pixmap().size());
  natural_ = ImgTemp->size();
  Pic->hide();
  Pic->setGeometry(FitPicture(size(), natural_));
  Pic->show();
}

void Previewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Refit();
}

bool Previewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Pic) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      leftPressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      break;
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const bool click = leftPressed_ && mouse->button() == Qt::LeftButton &&
                         Pic->rect().contains(mouse->position().toPoint());
      leftPressed_ = false;
      if (click) emit Click();
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) emit DblClick();
      break;
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      emit MouseMove(qint16(xshow::buttonCode(mouse->buttons())), qint16(xshow::shiftState(mouse->modifiers())),
                     float(mouse->position().x()), float(mouse->position().y()));
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv::manager
