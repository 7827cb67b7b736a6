// Previewer: a box on black that shows one picture, at its own size and
// centred when it fits, else scaled down with its proportions kept, and a
// logo while it is empty. Clicks, double clicks and mouse moves on the
// picture are passed on. The texture choice shows its texture in one.
//
//   (created) --LimpiarImagen--> empty
//   empty, loaded --LoadPic (the file loads), LoadImage--> loaded
//   loaded --LimpiarImagen--> empty
// A LoadPic whose file does not load changes nothing. Every change of
// picture and every resize refits the picture to the box (Refit).
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>

class QLabel;

namespace qv::manager {

// The logo the previewer shows while empty, in the install folder.
inline constexpr char kPreviewerLogoFile[] = "logo_previewer.jpg";

class Previewer : public QWidget {
  Q_OBJECT

 public:
  // installFolder ends with "/"; the logo is read from it once.
  explicit Previewer(const QString& installFolder, QWidget* parent = nullptr);

  // Shows the picture of the file at Path, which becomes the current path
  // and the tooltip. False, with the previous picture, path and tooltip
  // kept, when the path is not a regular file or does not decode.
  bool LoadPic(const QString& Path);
  // Shows the picture without a tooltip; the current path stays as it was.
  void LoadImage(const QImage& Imagen);
  void ShowImagen(bool Bool_Visible);
  // The natural size of the shown picture in pixels: Estilo 0 the width,
  // 1 the height, anything else "width x height".
  QString GetSize(int32_t Estilo) const;
  QString GetImagePath() const { return path_; }
  // Shows the logo; no tooltip, no path.
  void LimpiarImagen();
  bool IsImageEmpty() const { return path_.isEmpty(); }
  QImage GetStdImage() const { return shown_; }

 signals:
  void Click();
  // Button: 1 left, 2 right, 4 middle (held ones); Shift: 1 Shift, 2 Ctrl,
  // 4 Alt; X, Y: the pointer in pixels from the picture's top-left corner.
  void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
  void DblClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show(const QImage& picture, const QString& toolTip);
  void Refit();

  QLabel* Pic;       // the visible picture, stretched to its own size
  QLabel* ImgTemp;   // hidden: takes the picture's natural size
  QLabel* Img_Logo;  // hidden: holds the logo
  QImage shown_;     // the picture Pic shows
  QString path_;     // "" while empty
  QSize natural_;    // the natural size of the shown picture
  bool leftPressed_ = false;  // a left press on the picture awaits its release
};

}  // namespace qv::manager
