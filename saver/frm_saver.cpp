// The show window: its look, and the way it closes.
#include "saver/frm_saver.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "saver/close_sequence.h"

namespace qv::saver {

frmSaver::frmSaver(SaverProcess& process) : process_(process) {
  setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
  setWindowTitle(process.title);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(64, 64, 64));
  setPalette(pal);
  setFocusPolicy(Qt::StrongFocus);
}

void frmSaver::ShowFullScreen() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
  showFullScreen();
  raise();
  activateWindow();
  setFocus();
}

void frmSaver::PaintFirstFrame() {
  constexpr int kExposeWaitMs = 200;
  ShowFullScreen();
  QElapsedTimer waited;
  waited.start();
  while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < kExposeWaitMs)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kExposeWaitMs);
  repaint();
}

void frmSaver::requestClose() { close(); }

void frmSaver::closeEvent(QCloseEvent* event) {
  if (!PasswordCheckAllowsClose(process_, uint64_t(winId()), controls_)) {
    event->ignore();
    return;
  }
  event->accept();
  RunCloseSequence(process_, this, controls_);
  QCoreApplication::exit(0);
}

}  // namespace qv::saver
