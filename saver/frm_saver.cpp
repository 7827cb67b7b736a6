// The show window of one monitor: its look, its place, and the way it asks
// to close.
#include "saver/frm_saver.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace qv::saver {

frmSaver::frmSaver(const QString& title, QScreen* screen) : screen_(screen) {
  setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
  setWindowTitle(title);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(64, 64, 64));
  setPalette(pal);
  // StrongFocus lets the window receive the key presses that act as the end trigger.
  setFocusPolicy(Qt::StrongFocus);
}

QRect frmSaver::ScreenGeometry() const {
  // screen_ is a QPointer, so it becomes null when its monitor goes away, and the primary screen
  // then stands in. 1024 by 768 is used when there is no screen at all.
  const QScreen* screen = screen_ ? screen_.data() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void frmSaver::FitScreen() {
  if (screen_) {
    // This forces the native window, so windowHandle exists before the screen is assigned.
    winId();
    windowHandle()->setScreen(screen_);
  }
  setGeometry(ScreenGeometry());
}

void frmSaver::ShowFullScreen(bool activate) {
  FitScreen();
  showFullScreen();
  raise();
  if (!activate) return;
  activateWindow();
  setFocus();
}

void frmSaver::PaintFirstFrame() { PaintFirstFrames({this}); }

void PaintFirstFrames(const std::vector<frmSaver*>& windows) {
  constexpr int kExposeWaitMs = 200;
  // Only the first window is activated, so exactly one window of the show holds the keyboard.
  for (size_t i = 0; i < windows.size(); ++i) windows[i]->ShowFullScreen(i == 0);
  const auto allExposed = [&] {
    for (frmSaver* window : windows)
      if (window->windowHandle() && !window->windowHandle()->isExposed()) return false;
    return true;
  };
  QElapsedTimer waited;
  waited.start();
  // The wait ends after 200 ms even if some window is still unexposed. User input is excluded, so
  // a key pressed now is not delivered as an end trigger during the wait.
  while (!allExposed() && waited.elapsed() < kExposeWaitMs)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kExposeWaitMs);
  // repaint paints at once rather than scheduling a paint, so the first frame is on screen when
  // this returns.
  for (frmSaver* window : windows) window->repaint();
}

void frmSaver::requestClose() {
  // Without a handler, the request does nothing.
  if (closeHandler_) closeHandler_();
}

void frmSaver::keyPressEvent(QKeyEvent* event) {
  // Before the show is put inside, any key ends the show, and no further handling happens.
  if (!showInside_) return requestClose();
  QWidget::keyPressEvent(event);
}

void frmSaver::mousePressEvent(QMouseEvent* event) {
  if (!showInside_) return requestClose();
  QWidget::mousePressEvent(event);
}

// A close from outside (the window manager) is one more end trigger; the
// owner hides the windows itself when the show ends.
void frmSaver::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open; the owner decides, after the password check, whether
  // the show ends.
  event->ignore();
  requestClose();
}

}  // namespace qv::saver
