// qvbutton-gallery: one window with the gradient control in every kind and
// edge style, hovered and pressed, with pictures and captions, to look at it
// on any display (Xvfb included).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "controls/qvbutton.h"
#include "controls/qvbutton_edges.h"
#include "platform/clock/manual_clock.h"

using namespace qv::controls;

namespace {

// Column c starts at kLeft + c * 148 and row r at kTop + r * 54; column 6, for example, starts at
// x = 90 + 6 * 148 = 978.
constexpr int kCellW = 140, kCellH = 46, kGap = 8, kLeft = 90, kTop = 60;

// A filled circle with a smaller light circle at its centre, on a transparent square so the
// control shows through the corners.
QPixmap samplePicture(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(230, 160, 30));
  p.setPen(QColor(120, 70, 0));
  p.drawEllipse(1, 1, size - 2, size - 2);
  p.setBrush(QColor(250, 240, 200));
  p.drawEllipse(size / 3, size / 3, size / 3, size / 3);
  return pm;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, 18);
  // Labels let the mouse through, so a press on a label still reaches the window underneath.
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

QVButton* cell(QWidget* parent, qv::clock::Clock& clock, int column, int row, const QVButtonDefinition& d) {
  auto* b = new QVButton(parent, clock);
  b->setGeometry(kLeft + column * (kCellW + kGap), kTop + row * (kCellH + kGap), kCellW, kCellH);
  b->applyDefinition(d);
  return b;
}

// The event is sent at the widget's centre and handled before sendEvent returns. A move carries no
// buttons; a press carries the one pressed button.
void send(QWidget* w, QEvent::Type type, Qt::MouseButton button) {
  const QPoint at(w->width() / 2, w->height() / 2);
  QMouseEvent e(type, at, w->mapToGlobal(at), button, button == Qt::NoButton ? Qt::NoButton : Qt::MouseButtons(button),
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// Prints the cost of repainting the whole window (all its controls from their
// cached surfaces) and of recolouring every control (each one repaints its
// surface three times).
int measure(QApplication& app, QVButton& window) {
  // Pending show and layout events are handled first, so they do not count in the timings.
  app.processEvents();
  const auto controls = window.findChildren<QVButton*>();
  constexpr int kRounds = 50;
  QElapsedTimer t;
  t.start();
  // repaint paints at once, unlike update, so each round really paints the window.
  for (int i = 0; i < kRounds; ++i) window.repaint();
  // Nanoseconds are divided by 1e6 for milliseconds and then by the rounds, giving the mean cost
  // of one round.
  const double repaintMs = t.nsecsElapsed() / 1e6 / kRounds;
  t.restart();
  for (int i = 0; i < kRounds; ++i)
    for (QVButton* b : controls) b->DegradarRGB(0x102030 * (i % 3), 0xF0E0D0, i % 2);
  const double recolourMs = t.nsecsElapsed() / 1e6 / kRounds;
  std::printf("%lld controls: window repaint %.2f ms, recolouring all %.2f ms\n",
              static_cast<long long>(controls.size()), repaintMs, recolourMs);
  // This value becomes main's exit code, and the event loop never runs.
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The gallery's hovered and pressed samples keep their state: their clock never moves.
  qv::clock::ManualClock frozen;

  // The window is itself a QVButton panel on the frozen clock; the gallery controls are its
  // children.
  QVButton window(nullptr, frozen);
  window.setWindowFlags(Qt::FramelessWindowHint);
  // The size fits 7 columns and 9 rows plus a 10-pixel margin: 1136 by 556 pixels.
  window.setGeometry(0, 0, kLeft + 7 * (kCellW + kGap) + 10, kTop + 9 * (kCellH + kGap) + 10);
  window.applyDefinition({{"Tipo", tipo::kWindowPanel}, {"GradDirection", direction::kVertical},
                          {"BeginColor", 0x688DA2}, {"EndColor", 0xDDE6EA}, {"CtrlEffect", 6},
                          {"ColorPrimerLinea", 1}, {"caption", "QVButton gallery"},
                          {"Picture", samplePicture(16)}});
  // The window has no frame, and a press anywhere on its panel calls MoverForma on the window
  // itself.
  QObject::connect(&window, &QVButton::MouseDown, [&] { window.MoverForma(&window); });

  const char* edgeNames[] = {"0 none", "1 flat", "2 raised", "3 sunken", "4 bump", "5 etched", "6 double"};
  // Each column header sits 20 pixels above the first row.
  for (int e = 0; e < 7; ++e) label(&window, edgeNames[e], kLeft + e * (kCellW + kGap), kTop - 20, kCellW);

  const QPixmap picture = samplePicture(18);
  for (int kind = 0; kind <= 5; ++kind) {
    label(&window, QString("kind %1").arg(kind), 10, kTop + kind * (kCellH + kGap) + 14, 80);
    for (int e = 0; e < 7; ++e) {
      // GradDirection alternates from row to row because it takes kind % 2.
      QVButtonDefinition d{{"Tipo", kind}, {"CtrlEffect", e}, {"GradDirection", kind % 2},
                           {"ColorPrimerLinea", 1}, {"caption", QString("Caption %1").arg(kind)}};
      // Only odd columns (1, 3 and 5) get the picture, so each kind is shown with and without it.
      if (e % 2 == 1) d.set("Picture", picture);
      cell(&window, frozen, e, kind, d);
    }
  }

  // States: hovered, pressed, a toggled button, alike colours, a flat panel
  // with alike colours, a disabled button, a picture alone.
  const int row = 6;
  label(&window, "states", 10, kTop + row * (kCellH + kGap) + 14, 80);
  QVButton* hovered = cell(&window, frozen, 0, row, {{"caption", "hovered"}, {"CtrlEffect", 6}});
  // A move alone leaves this control hovered; the frozen clock keeps the state from changing
  // afterwards.
  send(hovered, QEvent::MouseMove, Qt::NoButton);
  QVButton* pressed = cell(&window, frozen, 1, row, {{"caption", "pressed"}, {"CtrlEffect", 6}});
  // The move comes before the press, so the pressed control is also hovered, as it would be under
  // a real mouse.
  send(pressed, QEvent::MouseMove, Qt::NoButton);
  send(pressed, QEvent::MouseButtonPress, Qt::LeftButton);
  cell(&window, frozen, 2, row, {{"caption", "Value true"}, {"Tipo", 2}, {"Value", true}, {"CtrlEffect", 5}});
  cell(&window, frozen, 3, row,
       {{"caption", "alike 1"}, {"BeginColor", 0x808080}, {"EndColor", 0x808080}, {"ColorPrimerLinea", 1},
        {"CtrlEffect", 6}});
  cell(&window, frozen, 4, row,
       {{"caption", "alike 2"}, {"BeginColor", 0x808080}, {"EndColor", 0x808080}, {"ColorPrimerLinea", 2},
        {"CtrlEffect", 6}});
  cell(&window, frozen, 5, row,
       {{"caption", "flat alike"}, {"Tipo", 4}, {"BeginColor", 0x0000FF}, {"EndColor", 0x0000F0}});
  cell(&window, frozen, 6, row, {{"Picture", samplePicture(32)}, {"CtrlEffect", 2}});

  const int row2 = 7;
  label(&window, "colours", 10, kTop + row2 * (kCellH + kGap) + 14, 80);
  // There is one pair per column. The two system colours are read when the program runs, so that
  // column depends on the desktop.
  const Color pairs[][2] = {{0x000000, 0xFFFFFF}, {0x0000FF, 0xFF0000}, {0x00FF00, 0x004000},
                            {systemColor(sys::kWindow), systemColor(sys::kButtonFace)},
                            {0xFFFFFF, 0x808080}, {0x202060, 0xF0C080}, {0x688DA2, 0xDDE6EA}};
  for (int i = 0; i < 7; ++i)
    cell(&window, frozen, i, row2,
         {{"BeginColor", pairs[i][0]}, {"EndColor", pairs[i][1]}, {"GradDirection", i % 2},
          {"CtrlEffect", 1 + i % 6}, {"caption", "Aceptar"}, {"Text_Color", 0x000000}});

  const int row3 = 8;
  label(&window, "captions", 10, kTop + row3 * (kCellH + kGap) + 14, 80);
  cell(&window, frozen, 0, row3, {{"caption", "X"}, {"CtrlEffect", 1}});
  cell(&window, frozen, 1, row3, {{"caption", "Big text"}, {"FontSize", 12}, {"CtrlEffect", 2}});
  cell(&window, frozen, 2, row3, {{"caption", "not bold"}, {"FontBold", false}, {"CtrlEffect", 3}});
  cell(&window, frozen, 3, row3, {{"caption", "Enabled false"}, {"Enabled", false}, {"CtrlEffect", 6}});
  cell(&window, frozen, 4, row3,
       {{"caption", "picture + text"}, {"Picture", samplePicture(14)}, {"CtrlEffect", 4}});
  // A live control: real hover, press and its balloon 3 seconds after start.
  cell(&window, qv::clock::systemClock(), 5, row3,
       {{"caption", "live, with tip"}, {"CtrlEffect", 6}, {"Text_ColorHover", 0x000000},
        {"ToolTipText", "Balloon tooltip\\nsecond line"}});

  window.show();
  // With --measure the timings are printed and the program exits without running the event loop.
  if (argc > 1 && std::strcmp(argv[1], "--measure") == 0) return measure(app, window);
  return app.exec();
}
