// frmSaver: the full-screen show window of one monitor. It owns the window
// and its look (borderless, dark grey, on top, no task-bar entry) over the
// whole of its screen; what it shows is put into it by a Show. Whatever asks
// it to close (an end trigger of the show, or a close from outside) goes to
// its owner, which runs the password check and the close sequence once for
// every monitor's window.
//
//   hidden --PaintFirstFrame() / ShowFullScreen()--> showing --requestClose()--> owner's close handler
#pragma once

#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <functional>
#include <vector>

namespace qv::saver {

class frmSaver : public QWidget {
  Q_OBJECT

 public:
  // screen: the monitor the window covers; none means the primary one.
  explicit frmSaver(const QString& title, QScreen* screen = nullptr);

  // Shows the window over its whole screen; `activate` gives it the
  // keyboard focus (one window of a show has it).
  void ShowFullScreen(bool activate = true);
  // Shows the window and has its first frame (dark grey) on the screen
  // before the show does any picture work; input waits meanwhile.
  void PaintFirstFrame();
  // The monitor's geometry now, for a show of that size.
  QRect ScreenGeometry() const;
  // Places the window over its screen again (the monitor changed its size).
  void FitScreen();

  // Any end trigger of the show asks for this: key, click, mouse movement.
  void requestClose();
  void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
  QScreen* targetScreen() const { return screen_; }
  // The show is in the window now and takes the input itself.
  void ShowPutInside() { showInside_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Before its show is put in (while the theme is read), a key or a click on
  // the window is the end trigger; afterwards the show decides, and what it
  // leaves alone (a key without a character in the animation) does nothing.
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPointer<QScreen> screen_;
  std::function<void()> closeHandler_;
  bool showInside_ = false;
};

// Shows the windows and waits, at most a moment, until the X server has
// exposed them all, then paints their first frame; the first one gets the
// keyboard focus.
void PaintFirstFrames(const std::vector<frmSaver*>& windows);

}  // namespace qv::saver
