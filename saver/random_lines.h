// RandomLines: the animation shown instead of the slide show when a theme has
// fewer than two pictures. A line whose two ends bounce independently inside
// the control is drawn again and again, OR-ed into a persistent image, in a
// slowly drifting colour, and wiped from time to time; a hint text says that
// pictures must be added. The control passes clicks, character keys and mouse
// movement on to its owner, which ends the show on them.
//
//   stopped --Iniciar()--> running --Detener()--> stopped (drawing kept)
//   running --Limpiar() (from the ticks, on enough bounces)--> running, wiped
//
// Timer1 (2 ms) moves end A, Timer2 (1 ms) moves end B and draws into the
// persistent image, Timer3 (2 ms) drifts the colour. The screen shows the
// image at display pace: Refresh (16 ms) repaints the area the lines changed
// since its last tick, so the lines of one frame cost one paint.
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/clock/timer.h"
#include "saver/random_lines_canvas.h"
#include "saver/random_lines_motion.h"
#include "saver/shuffle.h"

namespace qv::saver {

class RandomLines : public QWidget {
  Q_OBJECT

 public:
  explicit RandomLines(QWidget* parent = nullptr, clock::Clock& clock = clock::systemClock());
  ~RandomLines() override;

  // Starts the animation from the centre with a new colour.
  void Iniciar();
  // Stops the three timers; the drawing stays.
  void Detener();
  // Wipes the drawing, picks a new colour and asks the owner to come on top.
  void Limpiar();

  // Called by Limpiar so the owner window puts itself on top again.
  void SetPutOwnerOnTop(std::function<void()> putOnTop) { putOwnerOnTop_ = std::move(putOnTop); }

  const LineEnd& PointA() const { return a_; }
  const LineEnd& PointB() const { return b_; }
  qint16 BouncesA() const { return bouncesA_; }
  qint16 BouncesB() const { return bouncesB_; }
  QRgb LineColor() const { return qRgb(red_.value, green_.value, blue_.value); }
  bool Running() const;
  const QImage& Canvas() const { return canvas_.image(); }

 signals:
  void Click();
  void KeyPress(qint16& keyAscii);
  // Button and Shift as 1 left, 2 right, 4 middle and 1 Shift, 2 Ctrl, 4 Alt;
  // X and Y in the control's -1000..+1000 coordinates.
  void MouseDown(qint16 button, qint16 shift, float x, float y);
  void MouseUp(qint16 button, qint16 shift, float x, float y);
  void MouseMove();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Timer1Tick();
  void Timer2Tick();
  void Timer3Tick();
  void NewRandomColor();
  int RandomUpTo(int n);  // reseeds from the clock, then integer part of n x r + 1
  void LetPendingEventsRun();
  void ShowChanges();

  clock::Clock& clock_;
  std::unique_ptr<clock::Timer> Timer1, Timer2, Timer3, Refresh;
  QRect changed_;  // pixels drawn since the last repaint
  QLabel* Label1;
  LinesCanvas canvas_;
  RandomGenerator random_;
  DriftingChannel red_, green_, blue_;
  LineEnd a_, b_;
  qint16 bouncesA_ = 0, bouncesB_ = 0;
  bool pressed_ = false;  // a button went down on the control: its release is a click
  std::function<void()> putOwnerOnTop_;
};

}  // namespace qv::saver
