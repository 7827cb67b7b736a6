// FrmTextureTaster: a black, maximised window that lays the previewed
// texture over the whole screen, centred, stretched or tiled, so the user can
// judge it. It lays the texture with the same composition the show uses
// for a theme's texture, so what the user sees here is what the show draws.
// What it draws stays until the next Iniciar (or a change of size).
//
//   loaded (not shown) --Iniciar (first)--> shown, maximised, drawn
//   shown --Iniciar--> drawn again with the new texture and placement
//   loaded / shown --closed by the user or its owner (closeEvent)--> unloaded
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QWidget>

#include "platform/xshow/render/renderer.h"

namespace qv::manager {

class FrmTextureTaster : public QWidget {
  Q_OBJECT
 public:
  // caption: the program's caption; icon: the configuration window's icon.
  FrmTextureTaster(const QString& caption, const QIcon& icon);

  // Shows Imagen laid by Estilo: 0 centred, 1 stretched, 2 tiled. Another
  // placement draws nothing (what was drawn stays).
  void Iniciar(const QImage& Imagen, int Estilo);
  bool Shown() const { return shown_; }
  // What the window shows now (valid until the next drawing).
  QImage Surface() const;

 signals:
  // The window is closing; it deletes itself afterwards.
  void unloaded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void draw();

  xshow::Image texture_;
  int placement_ = 0;
  bool shown_ = false;
  xshow::Image composed_;  // what the window shows
};

}  // namespace qv::manager
