// Balloon tooltip: the drawn tip window and the object that configures it.
#include "controls/tooltip.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

#include "controls/window_shape.h"

namespace qv::controls {
namespace {

// All sizes are in pixels.
constexpr int kMargin = 8;         // inside the frame
constexpr int kIconSize = 16;
constexpr int kIconGap = 6;        // between icon and title
constexpr int kPointerHeight = 12;
constexpr int kPointerInset = 16;  // from the body's left edge to the pointer
constexpr int kPointerWidth = 12;
constexpr int kRadius = 7;
constexpr int kCursorDrop = 16;    // the tip points below the cursor's hot spot

// Any other number, kNoIcon included, gives a null pixmap. paintEvent then starts the title at the
// margin.
QPixmap iconPixmap(int icon) {
  QStyle::StandardPixmap sp;
  switch (icon) {
    case Balloon::kInfo: sp = QStyle::SP_MessageBoxInformation; break;
    case Balloon::kWarning: sp = QStyle::SP_MessageBoxWarning; break;
    case Balloon::kError: sp = QStyle::SP_MessageBoxCritical; break;
    default: return {};
  }
  return QApplication::style()->standardIcon(sp).pixmap(kIconSize, kIconSize);
}

QFont boldOf(QFont f) {
  f.setBold(true);
  return f;
}

}  // namespace

// The tip is a frameless tooltip window that never takes focus. Each timeout of the rest timer
// after 500 ms calls popUp.
Balloon::Balloon(QWidget* owner, bool balloonShape, bool centered, clock::Clock& clock)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      owner_(owner),
      balloonShape_(balloonShape),
      centered_(centered),
      restTimer_(clock.createTimer()),
      textColor_(QApplication::palette().color(QPalette::ToolTipText)),
      backColor_(QApplication::palette().color(QPalette::ToolTipBase)) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  restTimer_->setInterval(kInitialDelayMs);
  restTimer_->onTimeout([this] { popUp(); });
  // The tip watches the owner's mouse moves, also those with no button down.
  owner_->setMouseTracking(true);
  owner_->installEventFilter(this);
}

// The balloon stops filtering the owner's events.
Balloon::~Balloon() { owner_->removeEventFilter(this); }

void Balloon::addTool(const QRect& toolRect, const QString& text) {
  toolRect_ = toolRect;
  updateTipText(text);
}

void Balloon::updateTipText(const QString& text) {
  // CR LF and a lone LF both split lines. An empty text still gives one empty line, which takes
  // one line of height.
  lines_ = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split('\n');
  relayout();
}

void Balloon::setTitle(int icon, const QString& title) {
  icon_ = icon;
  title_ = title;
  relayout();
}

void Balloon::setTextColor(const QColor& c) {
  textColor_ = c;
  update();
}

void Balloon::setBackColor(const QColor& c) {
  backColor_ = c;
  update();
}

// The filter always returns false, so the owner still gets every event. While the tip is shown,
// moves inside the rectangle do nothing, so it stays where it popped up. Moves while hidden
// restart the rest period, and the position recorded at the last move is where the tip points.
bool Balloon::eventFilter(QObject* watched, QEvent* event) {
  if (watched != owner_) return false;
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto* me = static_cast<QMouseEvent*>(event);
      // toolRect_ is in the owner's coordinates, so it is tested against the local position.
      // lastCursor_ keeps the global one for anchor.
      if (!toolRect_.contains(me->position().toPoint())) {
        dismiss();
      } else if (!isVisible()) {
        lastCursor_ = me->globalPosition().toPoint();
        restTimer_->setEnabled(true);  // restarts the rest period
      }
      break;
    }
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
      dismiss();
      break;
    default:
      break;
  }
  return false;
}

void Balloon::dismiss() {
  restTimer_->setEnabled(false);
  hide();
}

QPoint Balloon::anchor() const {
  // When centered, the anchor is the middle of the tool rectangle's bottom edge, one pixel below
  // it, in screen coordinates. Otherwise it is 16 pixels below the last recorded cursor position.
  if (centered_) return owner_->mapToGlobal(QPoint(toolRect_.center().x(), toolRect_.bottom() + 1));
  return lastCursor_ + QPoint(0, kCursorDrop);
}

void Balloon::popUp() {
  restTimer_->setEnabled(false);
  // Nothing shows when every line is empty and there is no title. The timer has already been
  // stopped, so it does not fire again.
  if (lines_.join(QString()).isEmpty() && title_.isEmpty()) return;
  const QPoint tip = anchor();
  const QScreen* screen = QGuiApplication::screenAt(tip);
  // With no screen at the anchor, the area is a 1×1 rectangle there. Any tip taller than one pixel
  // then goes above the anchor.
  const QRect avail = screen ? screen->availableGeometry() : QRect(tip, QSize(1, 1));
  // Below the anchor when it fits, else above it.
  const bool below = tip.y() + height() <= avail.bottom() + 1;
  // Flipping the pointer moves it to the other edge, and the mask changes with it, so relayout
  // runs before the tip is placed. The height is unchanged, because the pointer strip is always
  // counted.
  if (below != pointerUp_) {
    pointerUp_ = below;
    relayout();
  }
  const int pointerX = balloonShape_ ? kPointerInset : 0;
  int x = tip.x() - pointerX;
  // x is clamped to keep the tip on screen horizontally, and a tip wider than the area sits at its
  // left edge. With an area of 0..1919, width 300, tip.x 1800 and a pointer at 16, x starts at
  // 1784 and is clamped to 1620.
  x = std::clamp(x, avail.left(), std::max(avail.left(), avail.right() + 1 - width()));
  move(x, below ? tip.y() : tip.y() - height());
  show();
  raise();
}

// The body is the widget less the pointer strip, which is at the top when pointerUp_ is set and at
// the bottom otherwise. inset shrinks the body on every side.
QPainterPath Balloon::outline(qreal inset) const {
  const int pointer = balloonShape_ ? kPointerHeight : 0;
  const qreal top = balloonShape_ && pointerUp_ ? pointer : 0;
  const QRectF body = QRectF(0, top, width(), height() - pointer).adjusted(inset, inset, -inset, -inset);
  QPainterPath path;
  if (!balloonShape_) {
    path.addRect(body);
    return path;
  }
  path.addRoundedRect(body, kRadius, kRadius);
  // The pointer is a right triangle. Its vertical side is at x = kPointerInset and its tip is at
  // the widget's edge. Its base reaches one pixel into the body, so simplified() merges the two
  // into one outline.
  const qreal tipY = pointerUp_ ? inset : height() - inset;
  const qreal baseY = pointerUp_ ? body.top() + 1 : body.bottom() - 1;
  path.addPolygon(QPolygonF{QPointF(kPointerInset, tipY), QPointF(kPointerInset, baseY),
                            QPointF(kPointerInset + kPointerWidth, baseY), QPointF(kPointerInset, tipY)});
  return path.simplified();
}

// The width is the wider of the title row and the widest text line. The height is the title row
// plus one line spacing per line, plus both margins and the pointer strip.
void Balloon::relayout() {
  const QFontMetrics body(font()), bold(boldOf(font()));
  int w = 0, h = 0;
  if (!title_.isEmpty() || icon_ != kNoIcon) {
    const int iconW = icon_ != kNoIcon ? kIconSize + kIconGap : 0;
    w = iconW + bold.horizontalAdvance(title_);
    h = std::max(kIconSize, bold.height()) + bold.leading() + 4;
  }
  for (const QString& line : lines_) w = std::max(w, body.horizontalAdvance(line));
  h += body.lineSpacing() * static_cast<int>(lines_.size());
  const int pointer = balloonShape_ ? kPointerHeight : 0;
  const QSize size(w + 2 * kMargin, h + 2 * kMargin + pointer);
  // The minimum width of 35 (16 + 12 + 7) keeps the pointer and one corner radius inside the tip.
  resize(size.expandedTo(QSize(kPointerInset + kPointerWidth + kRadius, 0)));

  // The mask is the full shape; the frame is drawn half a pixel inside it.
  ShapeWindow(this, QRegion(outline(0).toFillPolygon().toPolygon()));
  shape_ = outline(0.5);
  update();
}

void Balloon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), backColor_);
  p.setPen(textColor_);
  const int pointer = balloonShape_ ? kPointerHeight : 0;
  // The text starts below the pointer strip when the pointer is on top.
  int y = kMargin + (balloonShape_ && pointerUp_ ? pointer : 0);
  if (!title_.isEmpty() || icon_ != kNoIcon) {
    int x = kMargin;
    const QPixmap icon = iconPixmap(icon_);
    if (!icon.isNull()) {
      p.drawPixmap(x, y, icon);
      x += kIconSize + kIconGap;
    }
    p.setFont(boldOf(font()));
    const QFontMetrics bold(p.font());
    const int lineH = std::max(kIconSize, bold.height());
    p.drawText(QRect(x, y, width() - x, lineH), Qt::AlignLeft | Qt::AlignVCenter, title_);
    // This is the same step that relayout adds for the title row, so the painted rows fit the
    // computed size.
    y += lineH + bold.leading() + 4;
  }
  p.setFont(font());
  const QFontMetrics body(font());
  for (const QString& line : lines_) {
    p.drawText(kMargin, y + body.ascent(), line);
    y += body.lineSpacing();
  }
  // The frame follows the outline of the shape, just inside the mask.
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape_);
}

Tooltip::Tooltip(clock::Clock& clock) : clock_(clock) {}

// window_ is a QPointer. If the owner has already destroyed the window, this deletes null.
Tooltip::~Tooltip() { delete window_.data(); }

int Tooltip::Create() {
  // Any earlier window is deleted first. Without a parent control no window is left, and the call
  // still answers 0.
  delete window_.data();
  if (!parent_) return 0;
  // Style 1 gives the rounded balloon with a pointer, and any other style gives a plain rectangle.
  // The tool rectangle is the parent's rectangle at this moment, and later resizes are not
  // followed.
  window_ = new Balloon(parent_, style_ == 1, centered_, clock_);
  window_->addTool(parent_->rect(), tipText_);
  if (!title_.isEmpty() || icon_ != Balloon::kNoIcon) window_->setTitle(icon_, title_);
  sendColors();
  return 0;
}

// This sends the title only when both an icon and a title are set. Setting kNoIcon or an empty
// title therefore leaves an existing window's title as it was.
void Tooltip::sendTitle() {
  if (icon_ != Balloon::kNoIcon && !title_.isEmpty() && window_) window_->setTitle(icon_, title_);
}

void Tooltip::sendColors() {
  if (!window_) return;
  // Black text is never sent: the tip keeps the desktop's text colour.
  if (foreColor_ != 0) window_->setTextColor(toQColor(foreColor_));
  if (backColor_ != 0) window_->setBackColor(toQColor(backColor_));
}

void Tooltip::setIcon(int icon) {
  icon_ = icon;
  sendTitle();
}

void Tooltip::setTitle(const QString& title) {
  title_ = title;
  sendTitle();
}

void Tooltip::setForeColor(Color c) {
  foreColor_ = c;
  // Like sendColors, this skips 0, but setBackColor below sends 0 straight to the window.
  if (window_ && c != 0) window_->setTextColor(toQColor(c));
}

void Tooltip::setBackColor(Color c) {
  backColor_ = c;
  if (window_) window_->setBackColor(toQColor(c));
}

void Tooltip::setTipText(const QString& text) {
  // A literal backslash followed by n becomes CR LF, which Balloon::updateTipText then splits into
  // lines.
  tipText_ = QString(text).replace(QLatin1String("\\n"), QLatin1String("\r\n"));
  if (window_) window_->updateTipText(tipText_);
}

}  // namespace qv::controls
