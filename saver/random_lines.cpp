// The empty-list animation control: timers, the two line ends, the colour,
// painting of the persistent image and the events passed to the owner.
#include "saver/random_lines.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <utility>

#include "platform/xshow/widget/input_codes.h"

namespace qv::saver {

namespace {

const char kHint[] = "There are no images to show... You must add new ones!!!";

// Trebuchet MS 14.25 pt bold; where it is missing, a bold sans font.
QFont HintFont() {
  QFont font(QStringLiteral("Trebuchet MS"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(14.25);
  font.setBold(true);
  return font;
}

}  // namespace

RandomLines::RandomLines(QWidget* parent, clock::Clock& clock)
    : QWidget(parent),
      clock_(clock),
      Timer1(clock.createTimer()),
      Timer2(clock.createTimer()),
      Timer3(clock.createTimer()),
      Refresh(clock.createTimer()),
      Label1(new QLabel(QString::fromLatin1(kHint), this)) {
  // The image covers every pixel: no background fill before painting it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);

  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(HintFont());
  QPalette palette = Label1->palette();
  palette.setColor(QPalette::WindowText, QColor(224, 224, 224));
  Label1->setPalette(palette);
  // Clicks and moves on the text belong to the control.
  Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
  Label1->move(211, 20);
  Label1->adjustSize();

  Timer1->setInterval(2);
  Timer2->setInterval(1);
  Timer3->setInterval(2);
  Timer1->onTimeout([this] { Timer1Tick(); });
  Timer2->onTimeout([this] { Timer2Tick(); });
  Timer3->onTimeout([this] { Timer3Tick(); });
  Refresh->setInterval(16);
  Refresh->onTimeout([this] { ShowChanges(); });

  canvas_.Resize(size());
}

RandomLines::~RandomLines() = default;

void RandomLines::Iniciar() {
  NewRandomColor();
  a_ = {0, 0, qint16(RandomUpTo(20)), qint16(RandomUpTo(20))};
  b_ = {0, 0, qint16(RandomUpTo(20)), qint16(RandomUpTo(20))};
  Timer1->setEnabled(true);
  Timer2->setEnabled(true);
  Timer3->setEnabled(true);
  Refresh->setEnabled(true);
}

void RandomLines::Detener() {
  Timer1->setEnabled(false);
  Timer2->setEnabled(false);
  Timer3->setEnabled(false);
  Refresh->setEnabled(false);
  ShowChanges();
}

bool RandomLines::Running() const { return Timer1->enabled() || Timer2->enabled() || Timer3->enabled(); }

void RandomLines::Limpiar() {
  canvas_.Wipe();
  changed_ = QRect();
  update();
  NewRandomColor();
  if (putOwnerOnTop_) putOwnerOnTop_();
}

int RandomLines::RandomUpTo(int n) {
  random_.Reseed(static_cast<quint32>(clock_.nowMs()));
  return static_cast<int>(n * random_.Next()) + 1;
}

void RandomLines::NewRandomColor() {
  red_.value = quint8(RandomUpTo(254));
  green_.value = quint8(RandomUpTo(254));
  blue_.value = quint8(RandomUpTo(254));
}

void RandomLines::Timer1Tick() {
  Bounce(a_, bouncesA_, [this] { return RandomUpTo(30); });
  if (bouncesA_ >= 200) {
    bouncesA_ = 0;
    Limpiar();
  }
  LetPendingEventsRun();
}

void RandomLines::Timer2Tick() {
  Bounce(b_, bouncesB_, [this] { return RandomUpTo(30); });
  // A hidden control gets its resize event only when shown; draw at the size
  // it was given all the same.
  canvas_.Resize(size());
  changed_ |= canvas_.OrLine({b_.x, b_.y}, {a_.x, a_.y}, LineColor());
  if (bouncesB_ > 34) {
    bouncesB_ = 0;
    Limpiar();
  }
  LetPendingEventsRun();
}

void RandomLines::Timer3Tick() {
  Drift(red_);
  Drift(green_);
  Drift(blue_);
}

// Input and the other timers get their turn between two lines. The tick ends
// here: nothing of the control is touched after the events have run.
void RandomLines::LetPendingEventsRun() { QCoreApplication::processEvents(); }

void RandomLines::ShowChanges() {
  if (!changed_.isEmpty()) update(std::exchange(changed_, QRect()));
}

void RandomLines::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), canvas_.image(), r);
}

void RandomLines::resizeEvent(QResizeEvent* event) {
  canvas_.Resize(size());
  QWidget::resizeEvent(event);
}

void RandomLines::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  const QPointF at = canvas_.ToLogical(event->position());
  emit MouseDown(qint16(xshow::buttonCode(event->button())), qint16(xshow::shiftState(event->modifiers())),
                 float(at.x()), float(at.y()));
}

void RandomLines::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF at = canvas_.ToLogical(event->position());
  emit MouseUp(qint16(xshow::buttonCode(event->button())), qint16(xshow::shiftState(event->modifiers())),
               float(at.x()), float(at.y()));
  if (!std::exchange(pressed_, false)) return;
  emit Click();
}

void RandomLines::mouseMoveEvent(QMouseEvent*) { emit MouseMove(); }

// Only keys that give a character (letters, digits, Enter, Esc, Backspace...)
// raise KeyPress; arrows, function keys and modifiers alone do not.
void RandomLines::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty() || text.at(0).unicode() > 0x7FFF) return QWidget::keyPressEvent(event);
  qint16 keyAscii = static_cast<qint16>(text.at(0).unicode());
  emit KeyPress(keyAscii);
}

}  // namespace qv::saver
